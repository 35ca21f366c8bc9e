/*
 * Splits a character stream into tags, text, instructions and comments with a state machine fed
 * one character at a time. NextElement has separate handlers for comments and instructions; other
 * characters pass through ReadMarkup and, if that finds plain data, ReadOrdinary. Half-read
 * attributes and pending white space live in an ItemState that lasts for one item, while mPath,
 * the slash-joined names of the open tags, lasts across calls and lets CloseEndTag check nesting.
 * Characters that belong to the next item are pushed back into the stream.
 */
#include "NuzoAppFramework/text/XMLParser.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/XmlEntities.h"

#include <utility>

namespace Nuzo {

namespace {

// The six ASCII white-space characters: tab to carriage return, and space.
bool IsWhiteSpace(wchar_t c) {
    return c == L' ' || (c >= 9 && c <= 13);
}

} // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() = default;

// A path left over from a source that stopped halfway would make CloseEndTag compare new end tags
// with old start tags.
void XMLParser::ResetSource() {
    mPath.clear();
    mLineNum = 1;
    mHasFailed = false;
    mErrorText.clear();
}

bool XMLParser::OpenFile(const std::string& fileName) {
    if (!EncodingParser::OpenFile(fileName)) {
        mLineNum = 0;
        mErrorText = L"Unable to open file " + StringToWString(fileName);
        mHasFailed = true;
        return false;
    }
    mFileName = fileName;
    ResetSource();
    return true;
}

void XMLParser::SetStringSource(const std::wstring& source) {
    ResetSource();
    EncodingParser::SetStringSource(source);
}

bool XMLParser::Fail(const std::wstring& text) {
    mErrorText = text;
    mHasFailed = true;
    return false;
}

XMLParser::Step XMLParser::Stop(const std::wstring& text) {
    Fail(text);
    return Step::Fail;
}

bool XMLParser::AddAttribute(XMLElement* element, const std::wstring& name, const std::wstring& value) {
    // A repeated name overwrites the value but keeps its first place in the order list. The name
    // "/" goes into the map only.
    auto [position, inserted] = element->mAttrs.insert_or_assign(name, value);
    if (inserted && name != L"/")
        element->mAttrOrder.push_back(position);
    return inserted;
}

bool XMLParser::AddAttributeEncoded(XMLElement* element, const std::wstring& name, const std::wstring& value) {
    auto [position, inserted] = element->mRawAttrs.insert_or_assign(name, value);
    if (inserted && name != L"/")
        element->mRawAttrOrder.push_back(position);
    return inserted;
}

// Returns false both at the regular end of input and on an error; only the error sets mHasFailed.
// Input ending between items is regular; input ending inside one is an error, and so is text with
// no markup after it.
bool XMLParser::NextElement(XMLElement* element) {
    if (element == nullptr)
        return Fail(L"Internal Error");
    for (;;) {
        element->Clear();
        // Taken before the item is read, so a start tag carries its parent's path and an end tag a
        // path that still includes itself: for b inside a, "a" at the start and "a/b" at the end.
        element->mPath = mPath;
        ItemState state;
        for (;;) {
            wchar_t c = 0;
            GetCharResult result = GetChar(&c);
            if (result == GETCHAR_INVALID_CHAR)
                return Fail(L"Illegal Character");
            if (result == GETCHAR_END_OF_DATA) {
                if (element->mKind == XMLElement::KIND_NONE)
                    return false;
                return Fail(L"Unexpected End of File");
            }
            if (result != GETCHAR_SUCCESS)
                return Fail(L"Internal Error");
            if (c == L'\n')
                ++mLineNum;

            Step step;
            if (element->mKind == XMLElement::KIND_COMMENT) {
                step = ReadInsideComment(element, c);
            } else if (element->mKind == XMLElement::KIND_INSTRUCTION) {
                step = ReadInsideInstruction(element, c);
            } else {
                bool handled = false;
                step = ReadMarkup(element, state, c, &handled);
                if (!handled)
                    ReadOrdinary(element, state, c);
            }
            if (step == Step::Fail)
                return false;
            // Checked after every character, so an item that never ends cannot grow without bound.
            // The path counts too, which limits the nesting depth.
            if (ItemTooLong(*element, state))
                return Fail(L"Item Too Long");
            if (step == Step::Finish)
                break;
        }
        // Entities are decoded only once the item is complete; decoding before the scan would let
        // "&lt;" start a tag. mPath and the end tag check therefore use raw names.
        element->mRawContent = std::move(element->mContent);
        element->mContent = XMLDecodeString(element->mRawContent);
        if (element->mKind == XMLElement::KIND_COMMENT && !mReturnComments)
            continue;
        return true;
    }
}

bool XMLParser::ItemTooLong(const XMLElement& element, const ItemState& state) const {
    return element.mContent.size() > mMaxItemLength || element.mBody.size() > mMaxItemLength ||
           state.attrName.size() > mMaxItemLength || state.attrValue.size() > mMaxItemLength ||
           mPath.size() > mMaxItemLength;
}

XMLParser::Step XMLParser::ReadInsideComment(XMLElement* element, wchar_t c) {
    std::wstring& body = element->mBody;
    body.push_back(c);
    size_t n = body.size();
    // The opening dashes are in mContent, not in body, so they cannot count as closing ones. For
    // body " x -->" the last three characters are cut and " x " remains.
    if (n > 2 && c == L'>' && body[n - 2] == L'-' && body[n - 3] == L'-') {
        body.resize(n - 3);
        return Step::Finish;
    }
    return Step::Continue;
}

XMLParser::Step XMLParser::ReadInsideInstruction(XMLElement* element, wchar_t c) {
    // The target name runs to the first white space; the rest is the body.
    bool toBody = !element->mBody.empty() || IsWhiteSpace(c);
    // The white space that ends the target is itself the first body character, which keeps the
    // body non-empty and sends all later characters there.
    std::wstring& text = toBody ? element->mBody : element->mContent;
    text.push_back(c);
    size_t n = text.size();
    if (n > 1 && c == L'>' && text[n - 2] == L'?') {
        text.resize(n - 2);
        return Step::Finish;
    }
    return Step::Continue;
}

// Quotes, markup characters and white space. Leaves *handled false when the
// character is ordinary data for ReadOrdinary.
XMLParser::Step XMLParser::ReadMarkup(XMLElement* element, ItemState& state, wchar_t c, bool* handled) {
    int& kind = element->mKind;
    bool inTag = kind == XMLElement::KIND_START_TAG || kind == XMLElement::KIND_END_TAG;
    *handled = true;

    if (c == L'"') {
        state.inQuotes = !state.inQuotes;
        // Records that a value was given even if it is empty: for a="" ReadOrdinary then commits
        // the empty value when the next attribute begins.
        if (!state.inQuotes)
            state.quoteClosed = true;
        // In tags the quotes only delimit; in text they are kept.
        *handled = inTag;
        return Step::Continue;
    }
    if (state.inQuotes) {
        *handled = false;
        return Step::Continue;
    }

    switch (c) {
    case L'<':
        if (kind == XMLElement::KIND_TEXT) {
            // The '<' belongs to the next item, so it goes back into the stream for the next
            // NextElement call.
            PutChar(c);
            return Step::Finish;
        }
        if (kind == XMLElement::KIND_NONE) {
            // Provisional: a '/', '?' or "!--" right after it changes the kind.
            kind = XMLElement::KIND_START_TAG;
            return Step::Continue;
        }
        return Stop(L"Unexpected '<'");
    case L'>':
        if (kind == XMLElement::KIND_START_TAG)
            return CloseStartTag(element, state);
        if (kind == XMLElement::KIND_END_TAG)
            return CloseEndTag(element);
        return Stop(L"Unexpected '>'");
    case L'/':
        if (kind == XMLElement::KIND_START_TAG && element->mContent.empty()) {
            kind = XMLElement::KIND_END_TAG;
            return Step::Continue;
        }
        break;
    case L'?':
        if (kind == XMLElement::KIND_START_TAG && element->mContent.empty()) {
            kind = XMLElement::KIND_INSTRUCTION;
            return Step::Continue;
        }
        break;
    default:
        break;
    }

    if (IsWhiteSpace(c)) {
        // White space is only noted here; ReadOrdinary writes it as one space when more data
        // follows. Leading and trailing runs are lost this way: "  a   b " gives "a b".
        if (!element->mContent.empty())
            state.pendingSpace = true;
        return Step::Continue;
    }
    if (static_cast<unsigned>(c) <= 0x20)
        return Stop(L"Illegal Character");
    *handled = false;
    return Step::Continue;
}

void XMLParser::ReadOrdinary(XMLElement* element, ItemState& state, wchar_t c) {
    int& kind = element->mKind;
    if (kind == XMLElement::KIND_NONE)
        kind = XMLElement::KIND_TEXT;

    if (kind == XMLElement::KIND_TEXT || kind == XMLElement::KIND_END_TAG) {
        if (state.pendingSpace)
            element->mContent.push_back(L' ');
        element->mContent.push_back(c);
        state.pendingSpace = false;
        return;
    }

    // Start tag: first its name, then, after white space, its attributes.
    if (!state.nameDone) {
        if (state.pendingSpace) {
            state.nameDone = true;
            state.inValue = false;
        } else {
            element->mContent.push_back(c);
            if (element->mContent == L"!--")
                kind = XMLElement::KIND_COMMENT;
            return;
        }
    } else if (state.pendingSpace && !state.inQuotes) {
        // White space ended the attribute being read, unless an equals sign
        // follows the name or the value has not started yet.
        if (state.inValue && state.attrValue.empty() && !state.quoteClosed)
            state.inValue = false;
        else if (state.inValue || c != L'=')
            CommitAttribute(element, state);
    }
    ReadAttributeCharacter(state, c);
}

void XMLParser::ReadAttributeCharacter(ItemState& state, wchar_t c) {
    if (c == L'=' && !state.inQuotes) {
        state.inQuotes = false;
        state.pendingSpace = false;
        state.quoteClosed = false;
        state.inValue = true;
        return;
    }
    (state.inValue ? state.attrValue : state.attrName).push_back(c);
    // One run of white space separates attributes once; left set, the flag would commit a new
    // attribute after its first character.
    state.pendingSpace = false;
}

void XMLParser::AddBothAttributes(XMLElement* element, const std::wstring& rawName, const std::wstring& rawValue) {
    AddAttribute(element, XMLDecodeString(rawName), XMLDecodeString(rawValue));
    AddAttributeEncoded(element, rawName, rawValue);
}

void XMLParser::CommitAttribute(XMLElement* element, ItemState& state) {
    AddBothAttributes(element, state.attrName, state.attrValue);
    state.attrName.clear();
    state.attrValue.clear();
    state.lastName.clear();
    state.lastRawName.clear();
    state.inValue = false;
}

bool XMLParser::StripClosingSlash(XMLElement* element, const std::wstring& name, bool raw) {
    const XMLElement::AttributeMap& map = raw ? element->mRawAttrs : element->mAttrs;
    auto position = map.find(name);
    if (position == map.end() || position->second.empty() || position->second.back() != L'/')
        return false;
    // The shortened copy is stored through the usual setter, which overwrites the value and leaves
    // the attribute order alone.
    std::wstring value = position->second;
    value.pop_back();
    if (raw)
        AddAttributeEncoded(element, name, value);
    else
        AddAttribute(element, name, value);
    return true;
}

// Recognises a self-closing tag by where the slash ended up: alone in attrName after a space, at
// the end of the tag name when there are no attributes, or at the end of the last value, where
// "b/" becomes "b".
XMLParser::Step XMLParser::CloseStartTag(XMLElement* element, ItemState& state) {
    std::wstring& name = element->mContent;
    bool closesItself = false;
    if (state.attrName == L"/") {
        closesItself = true; // "<tag />"
    } else {
        // The last attribute has no following one to commit it, so it is added here.
        if (!state.attrName.empty()) {
            state.lastName = XMLDecodeString(state.attrName);
            state.lastRawName = state.attrName;
            AddBothAttributes(element, state.attrName, state.attrValue);
            state.attrName.clear();
            state.attrValue.clear();
        }
        if (state.lastName.empty()) {
            if (!name.empty() && name.back() == L'/') {
                name.pop_back(); // "<tag/>"
                closesItself = true;
            }
        } else {
            // "<tag a=b/>": a last value ending in a slash is the closing form.
            bool decodedHadSlash = StripClosingSlash(element, state.lastName, false);
            bool rawHadSlash = StripClosingSlash(element, state.lastRawName, true);
            closesItself = decodedHadSlash || rawHadSlash;
        }
    }
    if (closesItself) {
        // An end tag is pushed back so that callers see the same start and end pair as for a tag
        // written in full. The slash must be off the name by now, or that end tag and mPath would
        // carry it.
        PutString(L"</" + name + L">");
        state.attrName.clear();
    }
    if (!mPath.empty())
        mPath.push_back(L'/');
    mPath += name;
    return Step::Finish;
}

XMLParser::Step XMLParser::CloseEndTag(XMLElement* element) {
    if (mPath.empty())
        return Stop(L"Unexpected End");
    // Only the innermost open tag can be closed: with path "a/b" the end tag must be b, and the
    // path then becomes "a". Without a slash the erase starts at 0 and empties the path.
    size_t slash = mPath.rfind(L'/');
    std::wstring innermost = slash == std::wstring::npos ? mPath : mPath.substr(slash + 1);
    if (innermost != element->mContent)
        return Stop(L"End '" + element->mContent + L"' Doesn't Match Start '" + innermost + L"'");
    mPath.erase(slash == std::wstring::npos ? 0 : slash);
    return Step::Finish;
}

} // namespace Nuzo
