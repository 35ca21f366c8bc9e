#pragma once
// The screen tour: the real game on the headless renderer, with the local
// servers on loopback, led through the screens and states a player reaches.
// Each stop writes the frame as the player sees it (upright in landscape)
// and is listed for the contact sheet. Not part of the test suite: the
// contact-sheet script runs it (scripts/contact-sheets.sh).

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/Dialogoid.h"
#include "tests/source/onlinescreens/ServersScreenFixture.h"
#include "tools/assetgen/atlas/ContactSheet.h"

#include <string>
#include <vector>

namespace ZrTour {

// Where the run writes and how the device is held, from the command line.
struct TourSettings {
    std::string folder;
    bool landscape = false;
    // What every stop checks: its buttons take their taps, its texts read.
    bool checkButtons = true;
    bool checkTexts = true;
    std::vector<AssetGen::NamedPicture> stops; // in the order taken
};
TourSettings& Settings();

class ScreenTourFixture : public ZrTest::ServersScreenFixture {
protected:
    void SetUp() override;

    // The game launched in the tour's orientation and loaded; with the
    // online mode's first-time pages marked seen unless asked for.
    Nuzo::ZorORAre& Loaded(bool introductionsSeen = true);
    // Loaded, logged in on the local servers and synchronised.
    Nuzo::ZorORAre& LoggedIn();

    void Frames(int count);
    // Answers the dialog or sheet on top with the button, if one is up.
    static void Answer(int buttonId);
    static Nuzo::Dialogoid* TopDialog();

    // Writes the frame drawn last as the stop's picture, then checks that
    // every button drawn on it takes a tap where it is drawn and every text
    // drawn on it reads against what lies behind it.
    void Stop(const std::string& name);
    // The screen drawn again as it stands, the clock not moved.
    Nuzo::CapturedFrame Redrawn();
};

} // namespace ZrTour
