#pragma once
// The steps of the asset generator. Each writes its part of the bundle into
// the bundle folder and returns false with a one-line error on failure. The
// output depends on nothing but the generator's own code and data, so two
// runs write identical bytes.

#include <string>

namespace AssetGen {

// The six atlas sheets, laid out from the sub-image catalogue.
bool WriteAtlasSheets(const std::string& bundleDir, std::string& error);
// The whole images (backdrops, hyperspace) at screen size.
bool WriteWholeImages(const std::string& bundleDir, std::string& error);
// The fonts: descriptors and their layer images.
bool WriteFonts(const std::string& bundleDir, std::string& error);
// The sound effects and the music, as linear-PCM CAF files.
bool WriteSounds(const std::string& bundleDir, std::string& error);
// The stock more-games feed and its banners under "net_content/".
bool WriteMoreGamesFeed(const std::string& bundleDir, std::string& error);
// "resources.xml" and "properties/content.xml".
bool WriteManifest(const std::string& bundleDir, std::string& error);

} // namespace AssetGen
