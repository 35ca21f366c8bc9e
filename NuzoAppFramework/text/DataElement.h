#pragma once
// The value tree of one descriptor command: single tokens (kept exactly as
// written, quotes and backslashes included, with an optional name=value
// value) and parenthesised lists of further elements.

#include <memory>

namespace Nuzo {

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;

    // A new deep copy.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;

    bool mIsList;
};

} // namespace Nuzo
