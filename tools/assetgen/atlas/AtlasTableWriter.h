#pragma once
// Writes the game's atlas tables as C++ source: the declarations of the 358
// sub-image globals ("AtlasImageGlobals.h") and their definitions, the six
// unpack tables with their cut functions and the lookup by atlas number
// ("AtlasTables.cpp"). Both come from the catalogue and its layout, the same
// ones the sheet pictures are drawn from.

#include <string>

namespace AssetGen {

// Writes both files into folder (created when missing). Files whose content
// is unchanged are left alone, so the build does not recompile them.
[[nodiscard]] bool WriteAtlasTables(const std::string& folder, std::string& error);

// The two texts, for writing and for tests.
[[nodiscard]] bool AtlasTableSources(std::string& header, std::string& source, std::string& error);

} // namespace AssetGen
