#pragma once
// Stand-ins for the resource globals the dialogs read, for tests without the
// bundle: the fixed-width test font for every text font, and sized images
// (no texture) for the button strips and rings. The globals are put back
// when the art goes.
//
// Small buttons: five cels of 100 x 40 in a ring of 110 x 48, so a small
// button is 110 x 48. The alternate style: a 120 x 40 cel, ring 130 x 44.

#include <memory>
#include <utility>
#include <vector>

#include "AtlasResources/AtlasImageGlobals.h"
#include "Resources/Resources.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"
#include "tests/source/interface/SizedTestImage.h"

namespace ZrTest {

class TestDialogArt {
public:
    TestDialogArt() {
        for (Nuzo::Font** global : {&Nuzo::FONT_BUTTON, &Nuzo::FONT_TINY_TEXT, &Nuzo::FONT_TEXT}) {
            mFonts.emplace_back(global, *global);
            *global = &mFont;
        }
        Install(&Nuzo::IMAGE_SMALL_BUTTONS, SizedImage(500, 40, 5));
        Install(&Nuzo::IMAGE_SMALL_BUTTON_RING, SizedImage(110, 48));
        Install(&Nuzo::IMAGE_TURBO_OPTION_BUTTON, SizedImage(120, 40));
        Install(&Nuzo::IMAGE_TURBO_OPTION_BORDER, SizedImage(130, 44));
    }
    ~TestDialogArt() {
        for (auto& [global, saved] : mFonts)
            *global = saved;
        for (auto& [global, saved] : mImages)
            *global = saved;
    }
    TestDialogArt(const TestDialogArt&) = delete;
    TestDialogArt& operator=(const TestDialogArt&) = delete;

    FixedTestFont mFont;

private:
    void Install(Nuzo::Image** global, std::unique_ptr<Nuzo::Image> image) {
        mImages.emplace_back(global, *global);
        *global = image.get();
        mOwned.push_back(std::move(image));
    }

    std::vector<std::pair<Nuzo::Font**, Nuzo::Font*>> mFonts;
    std::vector<std::pair<Nuzo::Image**, Nuzo::Image*>> mImages;
    std::vector<std::unique_ptr<Nuzo::Image>> mOwned;
};

}  // namespace ZrTest
