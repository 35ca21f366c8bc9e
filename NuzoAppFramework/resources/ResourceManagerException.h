#pragma once
// Thrown only by the resource manager's throwing lookups; the generated
// table fillers catch it. It carries the manager's error text at the moment
// of the throw, which is the first error since the last group start.

#include <exception>
#include <string>

namespace Nuzo {

class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(std::string text) : mText(std::move(text)) {}

    std::string mText;
};

} // namespace Nuzo
