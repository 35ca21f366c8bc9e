/*
 * Copies and clears items whose order lists hold iterators into their own attribute maps. A plain
 * member copy would leave the copy's lists pointing into the source, so the positions are looked
 * up again by name.
 */
#include "NuzoAppFramework/text/XMLElement.h"

namespace Nuzo {

namespace {

XMLElement::AttributeOrder RebuildOrder(const XMLElement::AttributeOrder& order, XMLElement::AttributeMap& map) {
    XMLElement::AttributeOrder result;
    result.reserve(order.size());
    for (const auto& position : order)
        result.push_back(map.find(position->first));
    return result;
}

} // namespace

// mAttrs and mRawAttrs are declared before the order lists, so they are filled before RebuildOrder
// searches them.
XMLElement::XMLElement(const XMLElement& other)
    : mKind(other.mKind), mPath(other.mPath), mContent(other.mContent), mRawContent(other.mRawContent),
      mBody(other.mBody), mAttrs(other.mAttrs), mRawAttrs(other.mRawAttrs),
      mAttrOrder(RebuildOrder(other.mAttrOrder, mAttrs)), mRawAttrOrder(RebuildOrder(other.mRawAttrOrder, mRawAttrs)) {}

XMLElement& XMLElement::operator=(const XMLElement& other) {
    if (this != &other) {
        XMLElement copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void XMLElement::Clear() {
    mKind = KIND_NONE;
    mPath.clear();
    mContent.clear();
    mRawContent.clear();
    mBody.clear();
    mAttrOrder.clear();
    mRawAttrOrder.clear();
    mAttrs.clear();
    mRawAttrs.clear();
}

} // namespace Nuzo
