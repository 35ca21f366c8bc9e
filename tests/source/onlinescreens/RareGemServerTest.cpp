// A friend's rare-gem share link against the local servers: the link comes
// in as a launch URL (what --open-url hands the game), the hub's PLAY offers
// its gem, the harvested gem is played, the server's score reply opens a
// share of it, and the share screen posts it to the feed with its share id.

#include "NetText/NetText.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/RareGemScreens.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/onlinescreens/ServersScreenFixture.h"

namespace {

using Nuzo::ZorORAre;


class RareGemServerTest : public ZrTest::ServersScreenFixture {
protected:
    std::optional<ZrFake::LoggedRequest> LastAction(const std::string& action) const {
        std::optional<ZrFake::LoggedRequest> found;
        for (const ZrFake::LoggedRequest& request : mServer.Requests())
            if (request.Field("action") == action) found = request;
        return found;
    }
};

TEST_F(RareGemServerTest, AShareLinkLeadsThroughTheGameToTheShareScreenAndTheFeed) {
    ASSERT_TRUE(Online());
    ZorORAre& app = *ZorORAre::Instance();
    Enter(Nuzo::kStateHub);
    const std::string link =
        "zororare://" +
        Nuzo::PercentEncode(R"({"action":"rare_gem","rare_gem":"Darozidir","user_id":1002,"success":true})");
    ::NuzoAppBridge_HandleOpenURLRequest(link.c_str());

    // PLAY offers the link's gem; harvesting it leads on to the boosts.
    Screen<Nuzo::LeaderboardWidget>(ZorORAre::SLOT_HUB).StartGame();
    for (int frame = 0; frame < 60; ++frame) Frame();
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateHarvest);
    EXPECT_EQ(app.GetRareGemType(), 5);
    auto& harvest = Screen<Nuzo::RaregemHarvest>(ZorORAre::SLOT_HARVEST);
    harvest.mDisplay->ButtonDepress(Nuzo::RareGemHarvestDisplay::BUTTON_HARVEST);
    for (int frame = 0; frame < 60; ++frame) Frame();
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu);

    // The game, with the gem, run to its last seconds and its end.
    Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU).ButtonDepress(Nuzo::CBoostBuyMenu::BUTTON_PLAY);
    Nuzo::CBoardLmx3* board = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (board = dynamic_cast<Nuzo::CBoardLmx3*>(app.mBoard)) != nullptr; }));
    EXPECT_NE(board->mBoostsRequested & (1u << 5), 0u) << "the Darozidir's bit";
    board->mGameTicks = Nuzo::CBoardLmx3::kClockDelay + board->GameSeconds() * 100 - 10;
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateShareRareGem; }));

    // The score report asked for the share and the reply named it.
    ASSERT_TRUE(FramesUntil([&] { return LastAction("report_score").has_value(); }));
    EXPECT_EQ(LastAction("report_score")->Field("create_rare_gem"), "Darozidir");
    ASSERT_TRUE(FramesUntil([&] { return ZorORAre::GetViralSharingManager()->GetRID() != "NONE"; }));
    const std::string rid = ZorORAre::GetViralSharingManager()->GetRID();
    EXPECT_EQ(rid.rfind("rg-1001-", 0), 0u) << rid;

    // SHARE posts the gem's story to the feed, its link naming the share.
    for (int frame = 0; frame < 60; ++frame) Frame();
    mOpened.clear();
    auto& share = Screen<Nuzo::RaregemShare>(ZorORAre::SLOT_SHARE);
    share.mDisplay->ButtonDepress(Nuzo::RareGemShareDisplay::BUTTON_SHARE);
    ASSERT_TRUE(FramesUntil([&] { return !mOpened.empty(); }));
    const std::string feed = mOpened.back();
    EXPECT_EQ(feed.rfind(mServer.BaseUrl() + "/dialog/feed?", 0), 0u) << feed;
    EXPECT_NE(Nuzo::PercentDecode(feed).value_or("").find("rare_gem?rid=" + rid), std::string::npos) << feed;
}

} // namespace
