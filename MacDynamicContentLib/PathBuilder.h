#pragma once
// A local path or a server address that further parts are joined onto, with
// one '/' between them. The base is never rewritten, so an address with a
// scheme and a host survives joining.

#include <string>

namespace DynamicContent {

class PathBuilder {
public:
    PathBuilder() = default;
    explicit PathBuilder(std::string path) : mPath(std::move(path)) {}

    const std::string& ToString() const { return mPath; }
    std::string ToStringWithTrailingSlash() const;
    PathBuilder operator+(const std::string& part) const;
    PathBuilder& operator+=(const std::string& part);

private:
    std::string mPath;
};

} // namespace DynamicContent
