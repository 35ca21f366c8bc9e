/*
 * Joins path parts onto a base through NuzoCommon::GetPathFrom; an empty base yields the part
 * itself, and += replaces the object with the result of +.
 */
#include "MacDynamicContentLib/PathBuilder.h"

#include "Common/CommonPaths.h"

namespace DynamicContent {

std::string PathBuilder::ToStringWithTrailingSlash() const {
    // An empty path stays empty, so it does not turn into the root "/".
    if (mPath.empty() || mPath.back() == '/') return mPath;
    return mPath + "/";
}

PathBuilder PathBuilder::operator+(const std::string& part) const {
    return PathBuilder(mPath.empty() ? part : NuzoCommon::GetPathFrom(part, mPath));
}

PathBuilder& PathBuilder::operator+=(const std::string& part) {
    *this = *this + part;
    return *this;
}

} // namespace DynamicContent
