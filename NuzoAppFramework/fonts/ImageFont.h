#pragma once
// The layered bitmap font: the one concrete Font. Its glyphs come from the
// layers of a FontData that copies of the font share; each copy has its own
// tags, point size and scale, which pick the active layers that it measures
// and draws with. Metrics are those of the last generation of active layers.
//
// Construction and layer choice are in ImageFont.cpp, measuring and drawing
// in ImageFontDraw.cpp.

#include <string>
#include <vector>

#include "NuzoAppFramework/fonts/ActiveFontLayer.h"
#include "NuzoAppFramework/graphics/Font.h"

namespace Nuzo {

class FontData;
class FontLayer;
class Image;
class NuzoAppBase;

class ImageFont : public Font {
public:
    // Loads a descriptor (".txt") or a binary font (".dat"), by the path's
    // extension in any case; any other path loads nothing.
    ImageFont(NuzoAppBase* app, const std::string& path);
    // A font of one layer cut from a glyph strip (not owned; it must outlive
    // the font and its copies) by the widths file at the path.
    ImageFont(Image* image, const std::string& widthsPath);
    // Shares the font data; the active layers are copied when valid.
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    // Lets go of the shared font data, deleting it with the last copy.
    ~ImageFont() override;

    // Rebuilds the active layers and the metrics from tags, point size and scale.
    virtual void GenerateActiveFontLayers();
    // Draws the string with the left end of its baseline at (x, y); fills
    // rects with every glyph's rectangle and width with the advance.
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                              const TRect<int>* clip, std::vector<TRect<int>>* rects, int* width);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    // Tags compare in upper case; a tag is stored once.
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    // The font data's define of the name as descriptor text; empty when undefined.
    virtual std::wstring GetDefine(const std::wstring& name);
    // Regenerates the active layers when tags, point size or scale changed.
    virtual void Prepare();
    virtual void WriteToCache(const std::string& path, const std::string& name);

    int StringWidth(const std::wstring& text) override;
    int CharWidth(wchar_t c) override;
    int CharWidthKern(wchar_t c, wchar_t previous) override;
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const TRect<int>& clip) override;
    Font* Duplicate() override;

    FontData* mFontData;
    int mPointSize = 0;
    std::vector<std::string> mTags;
    // A layer in the point range is active whatever its tags.
    bool mIgnoreLayerTags = false;
    bool mActiveLayersValid = true;
    std::vector<ActiveFontLayer> mActiveLayers;
    double mScale = 1.0;

private:
    // After a load: default point size, tags honoured, layers generated.
    void FinishLoading();
    bool IsLayerActive(const FontLayer& layer) const;
    // How much larger than made this font draws the layer's glyphs.
    double LayerScale(const FontLayer& layer) const;
};

} // namespace Nuzo
