#pragma once
// Writing generated files whole: the bytes go to a temporary file beside the
// target, renamed over it once complete, so an interrupted run never leaves a
// half-written file.

#include <string>

namespace AssetGen {

// Creates the parent folders, then writes. False with an error naming the path.
[[nodiscard]] bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string& error);

// As WriteFileWhole, but leaves a file that already holds these bytes alone.
[[nodiscard]] bool WriteFileIfChanged(const std::string& path, const std::string& bytes, std::string& error);

} // namespace AssetGen
