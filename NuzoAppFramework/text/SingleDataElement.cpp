/*
 * Clones a token with its value, recursively, so both own separate objects; a null value stays
 * null.
 */
#include "NuzoAppFramework/text/SingleDataElement.h"

namespace Nuzo {

std::unique_ptr<DataElement> SingleDataElement::Duplicate() const {
    auto copy = std::make_unique<SingleDataElement>(mString);
    if (mValue)
        copy->mValue = mValue->Duplicate();
    return copy;
}

} // namespace Nuzo
