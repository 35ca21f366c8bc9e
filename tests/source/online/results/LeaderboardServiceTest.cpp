// The leaderboard a refresh builds: the order of the requests, friends'
// pictures good and bad, scrapbooks, medal images and news.
#include "tests/source/online/results/ResultsServiceFixture.h"

#include "AtlasResources/AtlasResources.h"
#include "source/online/TurboScrapbook.h"
#include "source/online/results/ResultsState.h"
#include "tests/source/online/results/TestPicture.h"

using namespace Nuzo;
using namespace ZrTest;

namespace {


// Each test prepares server replies or cache contents first, drives the service through the
// fixture, then reads the outcome back from the cache and the service's getters. Replies must be
// scripted before RefreshAndWait, since the refresh is what asks for them.
class LeaderboardServiceTest : public ResultsServiceTest {
protected:
    // The friends and their pictures' paths, with weekly scores the server
    // knows for every one of them.
    void AddFriends(const std::vector<std::tuple<int64_t, std::string, std::string>>& friends) {
        // One list feeds three places: the users put in the cache, the social network's records
        // and the server's board. They have to agree on uid, name and picture address, so a friend
        // is added here and not in one of them alone.
        std::map<int64_t, std::shared_ptr<User>> users;
        nlohmann::json board = nlohmann::json::array();
        // The social network names the same circle, the player without a picture.
        nlohmann::json records = nlohmann::json::array({{{"uid", kPlayer}, {"name", "Me"}, {"first_name", "Me"}}});
        for (const auto& [uid, name, path] : friends) {
            auto user = std::make_shared<User>();
            user->mUID = uid;
            user->mName = user->mFirstName = name;
            user->mPicSquare = mServer.BaseUrl() + path;
            users[uid] = user;
            // The score falls as the uid rises: 1002 gets 998 and 1006 gets 994. Friends listed by
            // ascending uid therefore stand on the board in the order they were listed.
            board.push_back({{"user_id", uid}, {"player_score", 2000 - uid}});
            records.push_back({{"uid", uid}, {"name", name}, {"first_name", name}, {"pic_square", mServer.BaseUrl() + path}});
        }
        mServer.Script("/method/fql.query", ZrFake::JsonReply(200, records.dump()));
        mService->Cache().updateUsers(users);
        mServer.Script("action=get_leaderboard",
                       ZrFake::JsonReply(200, nlohmann::json{{"result", "success"}, {"leaderboard", board}}.dump()));
    }
};

TEST_F(LeaderboardServiceTest, AFullRefreshRunsInTheDocumentedOrderAndFillsTheCache) {
    mServer.Script("action=get_configuration", ZrFake::JsonReply(200, Configuration().dump()));
    ASSERT_TRUE(RefreshAndWait(true));
    // The whole list is compared, so an extra, missing or reordered action fails here. A new
    // request in the full refresh needs its place in this list.
    EXPECT_EQ(mServer.ActionsReceived(),
              (std::vector<std::string>{"get_configuration", "get_leaderboard", "get_scrapbook", "activate_boosts", "get_products"}));
    const TurboCache& cache = mService->Cache();
    EXPECT_EQ(cache.mCurrentTournament->mId, 77);
    EXPECT_EQ(cache.mAchievements.size(), 2u);
    EXPECT_EQ(cache.boostAtIndex(0)->mPrice, 100);
    EXPECT_EQ(cache.boostAtIndex(6)->mPrice, 150);
    // The 2 matters again below: it shows that the later 0 was written by the second refresh and
    // is not a value that was never set.
    EXPECT_EQ(cache.mRGChanceMin, 2);
    EXPECT_EQ(mService->getCoinBalance(), 500);
    // The local world's two friends who play, then the player.
    EXPECT_EQ(mService->getLeaderboardSize(), 3);
    // Ranks count from 0, so 2 on a board of 3 is the last place.
    EXPECT_EQ(mService->getLeaderboardRank(), 2);
    EXPECT_TRUE(mService->boostShoppeIsOpen());

    // A configuration without the delays sets them to 0 and 0.
    nlohmann::json config = Configuration();
    config.erase("rare_gem_delays");
    mServer.Script("action=get_configuration", ZrFake::JsonReply(200, config.dump()));
    ASSERT_TRUE(RefreshAndWait(true));
    EXPECT_EQ(cache.mRGChanceMin, 0);
    EXPECT_EQ(cache.mRGChanceMax, 0);
}

TEST_F(LeaderboardServiceTest, BadPicturesLeaveTheirEntriesUsableAndTheLoopGoesOn) {
    // The body opens with a real PNG and goes on with 5 x 1024 x 1024 = 5242880 bytes of filler,
    // so its start looks like a good picture and its length is what is tried.
    mServer.Route("/pictures/big", [](const ZrFake::LoggedRequest&) {
        return ZrFake::TextReply(200, ZrTest::kOnePixelPng + std::string(5 * 1024 * 1024, 'x'));
    });
    mServer.Route("/pictures/huge", [](const ZrFake::LoggedRequest&) {
        std::string png = ZrTest::kOnePixelPng;
        // Bytes 16 to 23 of a PNG are its width and height, four big-endian bytes each. Both
        // become 0x7fffffff = 2147483647, a tiny file that claims an enormous picture.
        png.replace(16, 8, std::string("\x7f\xff\xff\xff\x7f\xff\xff\xff", 8));
        return ZrFake::TextReply(200, png);
    });
    mServer.Route("/pictures/garbage", [](const ZrFake::LoggedRequest&) { return ZrFake::TextReply(200, "<html>"); });
    AddFriends({{1002, "Good", "/pictures/1002"},
                {1003, "Missing", "/pictures/none"},
                {1004, "Big", "/pictures/big"},
                {1005, "Huge", "/pictures/huge"},
                {1006, "Garbage", "/pictures/garbage"}});
    ASSERT_TRUE(RefreshAndWait(false));

    int pictureRequests = 0;
    // rfind with position 0 can match only at the start of the path, so this is a prefix test, and
    // its bool adds 0 or 1. Five requests for five friends means that a bad picture neither ends
    // the loop nor leads to further requests.
    for (const auto& request : mServer.Requests()) pictureRequests += request.path.rfind("/pictures/", 0) == 0;
    EXPECT_EQ(pictureRequests, 5);
    const TurboCache& cache = mService->Cache();
    EXPECT_TRUE(cache.getUserById(1002)->mImageData);
    // The users themselves must still be in the cache, as the result is dereferenced; only their
    // image data stays empty.
    for (int64_t uid : {1003, 1004, 1005, 1006}) EXPECT_FALSE(cache.getUserById(uid)->mImageData) << uid;
    EXPECT_EQ(mService->getStatus(), FB_SYNCHRONIZED);
    // The good picture's entry heard of its picture; the friends come by
    // score, the player without one last.
    EXPECT_NE(std::find(mEvents.leaderboard.begin(), mEvents.leaderboard.end(), 0), mEvents.leaderboard.end());
    // Five friends and the player make 6 entries with indexes 0 to 5. That makes -1 and 6 the
    // nearest indexes outside the board, which give an empty name, a null picture or false.
    ASSERT_EQ(mService->getLeaderboardSize(), 6);
    EXPECT_EQ(mService->getLeaderboardRank(), 5);
    EXPECT_EQ(mService->getLeaderboardName(0), L"Good");
    EXPECT_EQ(mService->getLeaderboardName(4), L"Garbage");
    EXPECT_EQ(mService->getLeaderboardScore(0), 998);
    EXPECT_EQ(mService->getLeaderboardName(-1), L"");
    EXPECT_EQ(mService->getLeaderboardName(6), L"");
    EXPECT_EQ(mService->getLeaderboardPicture(6), nullptr);
    TurboScrapbook book;
    ASSERT_TRUE(mService->getScrapbook(0, book));
    EXPECT_EQ(book.mFirstName, L"Good");
    EXPECT_FALSE(mService->getScrapbook(6, book));
}

TEST_F(LeaderboardServiceTest, ScrapbookMedalCountsAndRotatingNews) {
    MedalMap medals;
    for (auto [id, count, offline] : {std::tuple{1, 2, 1}, {3, 1, 0}}) {
        auto medal = std::make_shared<ScrapbookMedal>();
        medal->mId = id;
        medal->mCount = count;
        medal->mOfflineCount = offline;
        medals[id] = medal;
    }
    mService->Cache().mLocalUser->mScrapbookMedals = medals;
    TurboScrapbook book;
    ASSERT_TRUE(mService->getScrapbook(0, book));
    // The first slot adds medal 1's two counts, 2 + 1 = 3. The 0 after it is not medal 3's sum,
    // which would be 1 + 0 = 1.
    EXPECT_EQ(book.mMedalCounts, (std::vector<int32_t>{3, 0}));

    EXPECT_FALSE(mService->hasNews());
    EXPECT_EQ(mService->getNewsText(), L"Nothing to see here.");
    std::vector<std::shared_ptr<News>> news;
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<News>();
        item->mPriority = i;
        item->mText = "news " + std::to_string(i);
        news.push_back(item);
    }
    mService->Cache().updateNews(news);
    // Reading the text moves on to the next item, so the order and number of these calls matter.
    // The call made while there was no news used up nothing: the first item still comes first.
    EXPECT_EQ(mService->getNewsText(), L"news 0");
    EXPECT_EQ(mService->getNewsText(), L"news 1");
    // No refresh has run in this test, so there is no sync time to show and a dash stands in for
    // it.
    EXPECT_EQ(mService->getSyncTimeAsString(), L"-");
}

// However long a friend's scrapbook, the panel is handed the medals of the
// first ids and the latest scores, as many as it builds cards and charts
// for.
TEST_F(LeaderboardServiceTest, AScrapbookIsHandedOutWithinWhatThePanelShows) {
    MedalMap medals;
    ScoreList scores;
    for (int id = 1; id <= 1000; ++id) {
        medals[id] = std::make_shared<ScrapbookMedal>(ScrapbookMedal{id, 1, 0, 0});
        // The score is ten times the tournament id, so a value tells which entry it came from: the
        // last one, id 1000, scores 10000. Keeping the oldest scores instead of the latest would
        // leave a smaller number at the back.
        scores.push_back(std::make_shared<ScrapbookScore>(ScrapbookScore{id * 10, id}));
    }
    mService->Cache().mLocalUser->mScrapbookMedals = medals;
    mService->Cache().mLocalUser->mScrapbookScores = scores;
    TurboScrapbook book;
    ASSERT_TRUE(mService->getScrapbook(0, book));
    EXPECT_EQ(book.mMedalCounts.size(), TurboScrapbook::kMaxMedalIds);
    ASSERT_EQ(book.mScores.size(), TurboScrapbook::kMaxScores);
    EXPECT_EQ(book.mScores.back(), 10000) << "the latest tournament's";
}

TEST_F(LeaderboardServiceTest, MedalImagesAreTheAtlasSubImagesOfTheirKind) {
    UnpackShellAtlasImages(); // the cut sub-images, without the sheet's pixels
    // The table copies the image pointers when it is initialized, so it has to come after the
    // unpacking that sets them.
    const struct {
        int index;
        Image* plain;
        Image* gold;
    } cases[] = {
        {0, IMAGE_LEADERBOARD_MEDAL_1, IMAGE_LEADERBOARD_MEDAL_1_GOLD},
        {19, IMAGE_LEADERBOARD_MEDAL_20, IMAGE_LEADERBOARD_MEDAL_20_GOLD},
        {20, IMAGE_LEADERBOARD_MEDAL_0, IMAGE_LEADERBOARD_MEDAL_0_GOLD},
    };
    for (const auto& c : cases) {
        // Without this check a null image would match a null result and the comparisons below
        // would prove nothing.
        ASSERT_NE(c.plain, nullptr);
        EXPECT_EQ(mService->getImageForMedal(c.index), c.plain) << c.index;
        EXPECT_EQ(mService->getImageForMedalGold(c.index), c.gold) << c.index;
    }
    // Were both kinds the same image, the loop could not tell a plain medal from a gold one.
    EXPECT_NE(IMAGE_LEADERBOARD_MEDAL_1, IMAGE_LEADERBOARD_MEDAL_1_GOLD);
    // The images are globals that outlive the test, so they are released here, once the last
    // comparison has used them.
    ReleaseAtlasChildImages();
}

} // namespace
