/*
 * Renders each catalogue font once and writes its descriptor and images from that single render,
 * so cell positions and pixels agree. The first failure ends the run, with the files already
 * written left in place.
 */
#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/atlas/FileWrite.h"
#include "tools/assetgen/fonts/FontDescriptor.h"
#include "tools/assetgen/fonts/PngEncode.h"

namespace AssetGen {
namespace {

bool IsAtlasHosted(const FontSpec& spec, int layer) {
    // Both font and layer must match, and the identifiers are compared as text, not by address.
    for (const AtlasFontLayer& hosted : kAtlasFontLayers)
        if (std::string(hosted.fontId) == spec.id && hosted.layer == layer)
            return true;
    return false;
}

} // namespace

// Each font: "fonts/<stem>.txt" and its layer images "fonts/<stem>_layer<n>.png",
// except the layers the game takes from the atlas, which the atlas step paints.
bool WriteFonts(const std::string& bundleDir, std::string& error) {
    for (const FontSpec& spec : FontCatalogue()) {
        FontRender font;
        if (!RenderFont(spec, font, error))
            return false;
        const std::string folder = bundleDir + "/fonts/";
        if (!WriteFileWhole(folder + spec.stem + ".txt", FontDescriptorText(font), error))
            return false;
        for (int layer = 0; layer < static_cast<int>(font.layers.size()); ++layer) {
            // Skips single layers, not fonts: the descriptor is written even for FONT_TIMER, whose
            // layers 0 and 1 are both listed.
            if (IsAtlasHosted(spec, layer))
                continue;
            std::string png;
            if (!EncodePng(font.layers[static_cast<size_t>(layer)], png, error) ||
                !WriteFileWhole(folder + LayerImageName(spec, layer) + ".png", png, error))
                return false;
        }
    }
    return true;
}

} // namespace AssetGen
