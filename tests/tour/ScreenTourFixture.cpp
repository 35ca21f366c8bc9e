#include "tests/tour/ScreenTourFixture.h"

#include "platform/egl/PngWriter.h"
#include "source/profile/Profile.h"

#include <cctype>
#include <cstdio>

namespace ZrTour {

namespace {

constexpr int kLandscapeLeft = 3;

// The picture a player sees: a landscape frame drawn into the portrait
// surface turns upright (the turned picture's (x, y) lies at (w - 1 - y, x)).
Nuzo::CapturedFrame Upright(const Nuzo::CapturedFrame& frame) {
    if (!Settings().landscape || frame.width > frame.height) return frame;
    Nuzo::CapturedFrame upright;
    upright.width = frame.height;
    upright.height = frame.width;
    upright.rgba.resize(frame.rgba.size());
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            const std::uint8_t* from = frame.PixelAt(frame.width - 1 - y, x);
            std::copy(from, from + 4, upright.rgba.begin() + (static_cast<size_t>(y) * upright.width + x) * 4);
        }
    return upright;
}

// The picture's file: its place in the tour and its name in letters, digits
// and dashes ("07-help-panel-2.png").
std::string PictureFile(size_t index, const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%02zu-", index + 1);
    std::string file = number;
    for (char c : name) {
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
    const std::string path = Settings().folder + "/" + PictureFile(Settings().stops.size(), name);
    std::string error;
    ASSERT_TRUE(Nuzo::PngWriter::Write(path, Upright(GameAppFixture::mPlatform->View().ReadFrame()), error)) << error;
    Settings().stops.push_back({name, path});
}

} // namespace ZrTour
