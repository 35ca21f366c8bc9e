#pragma once
// A tolerant pull reader for the XML dialect of the resource manifest, the
// properties files and the more-games feed. Each NextElement call fills one
// XMLElement. It keeps the slash-separated path of the open tags, checks end
// tags against it, and stops at the first error, keeping its text and the
// line it stood on; callers add the position to their own messages.
//
// Not full XML: no document type or character data sections, double quotes
// are significant in text as well as in tags, and tags match by name only.

#include "NuzoAppFramework/text/EncodingParser.h"
#include "NuzoAppFramework/text/XMLElement.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Nuzo {

class XMLParser : public EncodingParser {
public:
    XMLParser();
    ~XMLParser() override;

    bool OpenFile(const std::string& fileName) override;
    void SetStringSource(const std::wstring& source) override;
    using EncodingParser::SetStringSource;

    // Reads the next item. False either at a clean end of the input (HasFailed
    // stays false) or at an error (HasFailed true, GetErrorText set).
    virtual bool NextElement(XMLElement* element);

    // The most characters of one item the reader gathers: a text, a tag's
    // name, an attribute's name or value, a comment or instruction, and the
    // path of the open tags. One that grows longer fails with "Item Too
    // Long", as any error, before more of it is held. No bound by default.
    void SetMaxItemLength(size_t characters) { mMaxItemLength = characters; }

    bool HasFailed() const { return mHasFailed; }
    std::wstring GetErrorText() const { return mErrorText; }
    int GetCurrentLineNum() const { return mLineNum; }
    std::string GetFileName() const { return mFileName; }

    // Inserts or replaces an attribute; true when the name was new. The name
    // "/" is stored but kept out of the order list.
    bool AddAttribute(XMLElement* element, const std::wstring& name, const std::wstring& value);
    // The same on the attributes as written.
    bool AddAttributeEncoded(XMLElement* element, const std::wstring& name, const std::wstring& value);

protected:
    std::string mFileName;
    std::wstring mErrorText;
    int mLineNum = 0;
    bool mHasFailed = false;
    bool mReturnComments = false;
    std::wstring mPath;
    size_t mMaxItemLength = SIZE_MAX;

private:
    // Scratch state of the item being read.
    struct ItemState {
        bool inQuotes = false;
        bool quoteClosed = false;
        bool pendingSpace = false;
        bool nameDone = false;
        bool inValue = false;
        std::wstring attrName;
        std::wstring attrValue;
        std::wstring lastName;
        std::wstring lastRawName;
    };
    enum class Step { Continue, Finish, Fail };

    void ResetSource();
    bool ItemTooLong(const XMLElement& element, const ItemState& state) const;
    bool Fail(const std::wstring& text);
    Step Stop(const std::wstring& text);
    Step ReadInsideComment(XMLElement* element, wchar_t c);
    Step ReadInsideInstruction(XMLElement* element, wchar_t c);
    Step ReadMarkup(XMLElement* element, ItemState& state, wchar_t c, bool* handled);
    void ReadOrdinary(XMLElement* element, ItemState& state, wchar_t c);
    static void ReadAttributeCharacter(ItemState& state, wchar_t c);
    void AddBothAttributes(XMLElement* element, const std::wstring& rawName, const std::wstring& rawValue);
    void CommitAttribute(XMLElement* element, ItemState& state);
    Step CloseStartTag(XMLElement* element, ItemState& state);
    Step CloseEndTag(XMLElement* element);
    bool StripClosingSlash(XMLElement* element, const std::wstring& name, bool raw);
};

} // namespace Nuzo
