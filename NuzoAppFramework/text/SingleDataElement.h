#pragma once
// One token of a descriptor command; mValue holds the value of a name=value item.

#include "NuzoAppFramework/text/DataElement.h"

#include <memory>
#include <string>

namespace Nuzo {

class SingleDataElement : public DataElement {
public:
    SingleDataElement() : DataElement(false) {}
    explicit SingleDataElement(const std::wstring& text) : DataElement(false), mString(text) {}

    std::unique_ptr<DataElement> Duplicate() const override;

    std::wstring mString;
    std::unique_ptr<DataElement> mValue;
};

} // namespace Nuzo
