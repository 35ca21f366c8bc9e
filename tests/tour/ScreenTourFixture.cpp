/*
 * Brings the game to each stop of the tour and records what the screen shows there. Loaded or
 * LoggedIn starts the game, Frames moves it on, and Stop writes a numbered picture, lists it in
 * the shared Settings for the contact sheet, then checks buttons and texts on redrawn frames. The
 * settings must be filled before the tests run, since SetUp reads the orientation and Stop the
 * folder.
 */
#include "tests/tour/ScreenTourFixture.h"

#include "tests/tour/ButtonReach.h"
#include "tests/tour/TextLegibility.h"

#include "platform/egl/PngWriter.h"
#include "source/profile/Profile.h"

#include <cctype>
#include <cstdio>

namespace ZrTour {

namespace {

constexpr int kLandscapeLeft = 3;

// The picture's file: its place in the tour and its name in letters, digits
// and dashes ("07-help-panel-2.png").
std::string PictureFile(size_t index, const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%02zu-", index + 1);
    std::string file = number;
    for (char c : name) {
        // At index 6 "help: panel 2" becomes "07-help-panel-2.png": the colon adds a dash, the
        // space after it none. The number's own dash means file.back() has a character to look at
        // from the start.
        if (std::isalnum(static_cast<unsigned char>(c)))
            file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (file.back() != '-')
            file += '-';
    }
    while (file.back() == '-') file.pop_back();
    return file + ".png";
}

} // namespace

TourSettings& Settings() {
    static TourSettings settings;
    return settings;
}

void ScreenTourFixture::SetUp() {
    ServersScreenFixture::SetUp();
    if (Settings().landscape) GameAppFixture::mPlatform->Settings().startupOrientation = kLandscapeLeft;
}

Nuzo::ZorORAre& ScreenTourFixture::Loaded(bool introductionsSeen) {
    Nuzo::ZorORAre& app = Launched();
    EXPECT_TRUE(RunUntilLoaded(app));
    if (introductionsSeen)
        for (int hint : {8, 10, 11, 12}) app.mProfile->DisableHint(hint);
    Frames(60);
    return app;
}

Nuzo::ZorORAre& ScreenTourFixture::LoggedIn() {
    EXPECT_TRUE(Online()) << "logged in on the local servers";
    return *Nuzo::ZorORAre::Instance();
}

void ScreenTourFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

Nuzo::Dialogoid* ScreenTourFixture::TopDialog() {
    return dynamic_cast<Nuzo::Dialogoid*>(Nuzo::ZorORAre::Instance()->GetWidgetManager()->mBaseModalWidget);
}

void ScreenTourFixture::Answer(int buttonId) {
    if (Nuzo::Dialogoid* dialog = TopDialog()) dialog->ButtonDepress(buttonId);
}

void ScreenTourFixture::Stop(const std::string& name) {
    // The size is read before push_back, so the first stop is numbered 01. If the write fails, the
    // assertion returns from Stop, leaving the stop unlisted and unchecked.
    const std::string path = Settings().folder + "/" + PictureFile(Settings().stops.size(), name);
    std::string error;
    ASSERT_TRUE(Nuzo::PngWriter::Write(path, ScreenShot(), error)) << error;
    Settings().stops.push_back({name, path});
    const Redraw redraw = [this] { return Redrawn(); };
    if (Settings().checkButtons)
        for (const MissedTap& miss : TapsMissingTheirButtons(redraw))
            ADD_FAILURE() << name << ": a tap at " << miss.x << "," << miss.y << " on the drawn " << miss.button
                          << " reaches " << miss.taker;
    if (Settings().checkTexts)
        for (const ReadText& text : TextsHardToRead(redraw))
            if (WhyLetPass(name, text.text) == nullptr)
                ADD_FAILURE() << name << ": \"" << text.text << "\" at " << text.x << "," << text.y
                              << " reads at " << text.contrast << ":1 against what lies behind it";
}

// Draws directly instead of through Frame, so the game does not move on between two pictures.
// TextsHardToRead depends on this, as it takes the pixels that differ for the text's own.
Nuzo::CapturedFrame ScreenTourFixture::Redrawn() {
    ::NuzoAppBridge_GraphicsLock();
    ::NuzoAppBridge_Draw();
    GameAppFixture::mPlatform->View().SwapBuffers();
    ::NuzoAppBridge_GraphicsUnlock();
    return ScreenShot();
}

} // namespace ZrTour
