/*
 * Copies lists deeply: each item is cloned through its own virtual Duplicate, so nested lists come
 * along whole and the copy owns separate objects. Items must be non-null, as each one is
 * dereferenced.
 */
#include "NuzoAppFramework/text/ListDataElement.h"

namespace Nuzo {

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
    mElementVector.reserve(other.mElementVector.size());
    for (const auto& element : other.mElementVector)
        mElementVector.push_back(element->Duplicate());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
    if (this != &other) {
        ListDataElement copy(other);
        mElementVector = std::move(copy.mElementVector);
    }
    return *this;
}

std::unique_ptr<DataElement> ListDataElement::Duplicate() const {
    return std::make_unique<ListDataElement>(*this);
}

} // namespace Nuzo
