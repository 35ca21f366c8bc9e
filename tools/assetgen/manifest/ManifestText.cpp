/*
 * Builds both XML texts as strings in memory. The manifest walks the catalogues one after another
 * and turns each item into one line through Entry, so entries keep catalogue order and a new
 * catalogue item needs no change here.
 */
#include "tools/assetgen/manifest/ManifestText.h"

#include "tools/assetgen/atlas/AtlasCatalogue.h"
#include "tools/assetgen/atlas/WholeImages.h"
#include "tools/assetgen/audio/SoundCatalogue.h"
#include "tools/assetgen/fonts/FontCatalogue.h"

namespace AssetGen {
namespace {

// Values go in unescaped, so an id or path must not contain a double quote, an ampersand or a
// less-than sign.
void Entry(std::string& out, const char* kind, const std::string& id, const std::string& path) {
    out += "    <" + std::string(kind) + " id=\"" + id + "\" path=\"" + path + "\"/>\n";
}

// A stem of "logo" gives "images/logo.png".
std::string ImagePath(const char* stem) { return std::string("images/") + stem + ".png"; }

} // namespace

std::string ResourceManifestText() {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ResourceManifest>\n";
    out += "  <Resources id=\"Atlases\">\n";
    for (const AtlasSheet& sheet : AtlasSheets())
        Entry(out, "Image", sheet.sheetId, ImagePath(sheet.fileStem));
    // Closes the first group before opening the second, so the entries added from here on land in
    // "Main".
    out += "  </Resources>\n  <Resources id=\"Main\">\n";
    for (const WholeImage& image : WholeImages())
        Entry(out, "Image", image.imageId, ImagePath(image.fileStem));
    for (const FontSpec& font : FontCatalogue())
        Entry(out, "Font", font.id, std::string("fonts/") + font.stem + ".txt");
    // Sound paths carry no extension: the sound manager adds ".caf".
    for (const SoundSpec& sound : SoundCatalogue())
        Entry(out, "Sound", sound.id, "sounds/" + sound.stem);
    out += "  </Resources>\n</ResourceManifest>\n";
    return out;
}

std::string ContentPropertiesText() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Properties>\n"
           "  <String id=\"ContentUpdateSitePrefix\"></String>\n"
           "</Properties>\n";
}

} // namespace AssetGen
