#pragma once
// The game's own art for reference screenshots of the toolkit: the six atlas
// sheets of the generated bundle loaded and cut into their sub-images, and
// the text fonts the dialogs use, installed in the resource globals. Needs a
// current GL context; everything goes (and the globals are null again) when
// the art goes.

#include <memory>
#include <string>
#include <vector>

#include "AtlasResources/AtlasResources.h"
#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "Resources/Resources.h"

namespace ZrTest {

class BundleArt {
public:
    explicit BundleArt(const std::string& bundle) {
        struct Sheet {
            Nuzo::Image** global;
            const char* file;
        };
        const Sheet sheets[] = {{&Nuzo::IMAGE_SHELL, "shell"},   {&Nuzo::IMAGE_SHELL2, "shell2"},
                                {&Nuzo::IMAGE_GAME, "game"},     {&Nuzo::IMAGE_GAME2, "game2"},
                                {&Nuzo::IMAGE_EXTRAS, "extras"}, {&Nuzo::IMAGE_ADDITIVES, "additives"}};
        for (const Sheet& sheet : sheets) {
            mSheets.emplace_back(Nuzo::LoadImageFile(bundle + "images/" + sheet.file + ".png", PIXEL_FORMAT_RGBA8888));
            *sheet.global = mSheets.back().get();
            mGlobals.push_back(sheet.global);
        }
        Nuzo::UnpackGameAtlasImages();
        Nuzo::UnpackGame2AtlasImages();
        Nuzo::UnpackShellAtlasImages();
        Nuzo::UnpackShell2AtlasImages();
        Nuzo::UnpackExtrasAtlasImages();
        Nuzo::UnpackAdditivesAtlasImages();
        // Layer sheets are the PNG files beside the font descriptors.
        Nuzo::SetFontImageLoader([](Nuzo::NuzoAppBase*, const std::string& path) {
            std::shared_ptr<Nuzo::Image> sheet(Nuzo::LoadImageFile(path + ".png", PIXEL_FORMAT_RGBA8888));
            return sheet != nullptr ? Nuzo::FontSheetRef(sheet) : Nuzo::FontSheetRef();
        });
        InstallFont(&Nuzo::FONT_BUTTON, bundle + "fonts/Button.txt");
        InstallFont(&Nuzo::FONT_BIG_BUTTON, bundle + "fonts/BigButton.txt");
        InstallFont(&Nuzo::FONT_TINY_TEXT, bundle + "fonts/TinyText.txt");
        InstallFont(&Nuzo::FONT_TEXT, bundle + "fonts/Text.txt");
    }
    ~BundleArt() {
        Nuzo::SetFontImageLoader(nullptr);
        Nuzo::ReleaseAtlasChildImages();
        for (Nuzo::Image** global : mGlobals)
            *global = nullptr;
        for (Nuzo::Font** font : mFontGlobals)
            *font = nullptr;
    }
    BundleArt(const BundleArt&) = delete;
    BundleArt& operator=(const BundleArt&) = delete;

    bool Loaded() const {
        for (const auto& sheet : mSheets)
            if (sheet == nullptr)
                return false;
        return true;
    }

private:
    void InstallFont(Nuzo::Font** global, const std::string& path) {
        mFonts.push_back(std::make_unique<Nuzo::ImageFont>(static_cast<Nuzo::NuzoAppBase*>(nullptr), path));
        *global = mFonts.back().get();
        mFontGlobals.push_back(global);
    }

    std::vector<std::unique_ptr<Nuzo::Image>> mSheets;
    std::vector<Nuzo::Image**> mGlobals;
    std::vector<std::unique_ptr<Nuzo::ImageFont>> mFonts;
    std::vector<Nuzo::Font**> mFontGlobals;
};

}  // namespace ZrTest
