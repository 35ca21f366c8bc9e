#pragma once
// The items of a parenthesised list, or of a whole descriptor command, in order.

#include "NuzoAppFramework/text/DataElement.h"

#include <memory>
#include <vector>

namespace Nuzo {

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    // Drops its own items, then takes deep copies of the other list's items.
    ListDataElement& operator=(const ListDataElement& other);
    ListDataElement(ListDataElement&&) = default;
    ListDataElement& operator=(ListDataElement&&) = default;

    std::unique_ptr<DataElement> Duplicate() const override;

    std::vector<std::unique_ptr<DataElement>> mElementVector;
};

} // namespace Nuzo
