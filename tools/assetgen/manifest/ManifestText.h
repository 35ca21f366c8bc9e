#pragma once
// The texts of "resources.xml" and "properties/content.xml".
//
// The manifest has two groups: "Atlases", the six atlas sheets the loading
// thread cuts into sub-images, and "Main", the whole images, the fonts and
// the sounds. Every entry comes from the step that writes its file, so a
// name and its file can never drift apart.

#include <string>

namespace AssetGen {

std::string ResourceManifestText();

// One "Properties" section whose "ContentUpdateSitePrefix" is empty: the
// bundle names no outside server, so the game makes no update check until a
// deployment fills it in.
std::string ContentPropertiesText();

} // namespace AssetGen
