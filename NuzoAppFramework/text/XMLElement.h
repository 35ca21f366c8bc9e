#pragma once
// One item read by XMLParser: a start tag with its attributes, an end tag, a
// run of text, a processing instruction or a comment. The caller owns it and
// passes it to every NextElement call, which refills it.

#include <map>
#include <string>
#include <vector>

namespace Nuzo {

class XMLElement {
public:
    enum Kind {
        KIND_NONE = 0,
        KIND_START_TAG = 1,
        KIND_END_TAG = 2,
        KIND_TEXT = 3,
        KIND_INSTRUCTION = 4,
        KIND_COMMENT = 5,
    };

    using AttributeMap = std::map<std::wstring, std::wstring>;
    // Positions in an attribute map, in the order the names were first added.
    using AttributeOrder = std::vector<AttributeMap::iterator>;

    XMLElement() = default;
    // Copies rebuild their order lists so they point into their own maps.
    XMLElement(const XMLElement& other);
    XMLElement& operator=(const XMLElement& other);
    XMLElement(XMLElement&&) = default;
    XMLElement& operator=(XMLElement&&) = default;

    // Empties every field, ready for the next item.
    void Clear();

    int mKind = KIND_NONE;
    std::wstring mPath;
    std::wstring mContent;
    std::wstring mRawContent;
    std::wstring mBody;
    AttributeMap mAttrs;
    AttributeMap mRawAttrs;
    AttributeOrder mAttrOrder;
    AttributeOrder mRawAttrOrder;
};

} // namespace Nuzo
