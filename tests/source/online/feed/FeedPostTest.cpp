// Feed stories: placeholders filled per story, the dialog's parameter list,
// and the service opening the feed dialog through the social client with
// its analytics post going to the server.
#include "NetText/NetText.h"
#include "platform/social/HttpSocialClient.h"
#include "source/online/feed/FeedPost.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/online/OnlineTestSupport.h"

#include <set>

using namespace Nuzo;

namespace {

// Builds a template with placeholders in most fields. Each story fills only some of them, and
// those it leaves show up unchanged in the results.
FeedVariant Variant(const std::string& link, const std::string& name) {
    FeedVariant v;
    v.mLink = link;
    v.mPicture = "http://pics/{*trophy*}.png";
    v.mName = name;
    v.mCaption = "{*score*} points {*rid*}";
    v.mDescription = "Play now";
    v.mTracking = "http://track/?u={*userData*}&r={*rand*}&s={*score*}";
    v.mActions = Json{{"name", "Play"}, {"link", "http://game/{*userData*}/{*rand*}"}};
    return v;
}

// In order these fill app_id, {*score*}, {*trophy*}, {*userData*} and {*rand*}. A fixed token
// makes the expected texts exact.
const MedalFeedValues kMedal{"KEY", "1,234,567", "250k", "NoReplayUserAction250k", "TOKEN"};
// The third value fills {*rid*}, and the last one again stands for {*rand*}.
const RareGemFeedValues kGem{"KEY", "1,234,567", "RID9", "TOKEN"};

TEST(FeedPostTest, TrophyUserDataTokenAndScoreTexts) {
    // The trophy is the score in whole thousands with the rest dropped: 250000 gives "250k" and
    // 999 gives "0k".
    EXPECT_EQ(FeedTrophy(250000), "250k");
    EXPECT_EQ(FeedTrophy(999), "0k");
    // The flag chooses between the user's own action (false) and the app's (true), and the trophy
    // text is added at the end.
    EXPECT_EQ(FeedUserData(false, 250000), "NoReplayUserAction250k");
    EXPECT_EQ(FeedUserData(true, 50000), "NoReplayAppAction50k");
    EXPECT_EQ(FeedFormattedScore(1234567), "1,234,567");
    EXPECT_EQ(FeedFormattedScore(999), "999");
    const std::string token = FeedRandomToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // Two calls must differ, since each post needs a token of its own.
    EXPECT_NE(token, FeedRandomToken());
    EXPECT_EQ(RareGemFeedName(6), "RareGemDozaZiz");
    // A gem without a feed story gives an empty name.
    EXPECT_EQ(RareGemFeedName(4), "");
}

TEST(FeedPostTest, MedalStoryFillsNamePictureLinkTrackingAndActions) {
    FeedStory story = MedalFeedStory(Variant("http://game/{*userData*}/{*rand*}", "I scored {*score*} for {*trophy*}"), kMedal);
    // The list is compared in order. The caption keeps its placeholders because a medal story does
    // not fill it, and the actions text has "link" before "name" although the variant was built
    // the other way round.
    const FeedDialogParams expected{
        {"app_id", "KEY"},
        {"link", "http://game/NoReplayUserAction250k/TOKEN"},
        {"picture", "http://pics/250k.png"},
        {"name", "I scored 1,234,567 for 250k"},
        {"caption", "{*score*} points {*rid*}"},
        {"description", "Play now"},
        {"actions", R"({"link":"http://game/NoReplayUserAction250k/TOKEN","name":"Play"})"},
    };
    EXPECT_EQ(story.params, expected);
    // Tracking gets the user data and the token here, but {*score*} is left as it stands.
    EXPECT_EQ(story.tracking, "http://track/?u=NoReplayUserAction250k&r=TOKEN&s={*score*}");
}

TEST(FeedPostTest, RareGemStoryPutsTheTokenInTheLinkAndTheScoreInTheCaption) {
    FeedStory story = RareGemFeedStory(Variant("http://game/?s={*score*}&r={*rand*}&id={*rid*}", "Rare"), kGem);
    ASSERT_EQ(story.params.size(), 8u);
    // In the link both {*score*} and {*rand*} become the token, so s=TOKEN is expected; the real
    // score appears only in the caption and the tracking.
    EXPECT_EQ(story.params[1].second, "http://game/?s=TOKEN&r=TOKEN&id=RID9");
    EXPECT_EQ(story.params[4].second, "1,234,567 points RID9");
    // This eighth entry is one the medal story does not have.
    EXPECT_EQ(story.params[7], (std::pair<std::string, std::string>{"display", "touch"}));
    // Here the score is filled and {*userData*} is left, the reverse of the medal story's
    // tracking.
    EXPECT_EQ(story.tracking, "http://track/?u={*userData*}&r=TOKEN&s=1,234,567");
}

TEST(FeedPostTest, ParameterListEndsAtTheFirstMissingValue) {
    struct Case {
        const char* what;
        FeedVariant variant;
        std::vector<std::string> keys;
    };
    FeedVariant noCaption = Variant("http://l", "Name");
    // Only the caption is cleared. The description and actions are still set but must be absent as
    // well: the list stops at the gap and does not skip over it.
    noCaption.mCaption.clear();
    const Case cases[] = {
        {"no link", Variant("", "Name"), {"app_id"}},
        {"no name, texts unfilled", Variant("http://l/{*rand*}", ""), {"app_id", "link", "picture"}},
        {"no caption", noCaption, {"app_id", "link", "picture", "name"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : MedalFeedStory(c.variant, kMedal).params) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.what;
    }
    // Without a name the link goes out with its placeholder unfilled, though the token was
    // available.
    EXPECT_EQ(MedalFeedStory(Variant("http://l/{*rand*}", ""), kMedal).params[1].second, "http://l/{*rand*}");
}

class FeedListener : public FacebookListener {
public:
    // The flag says whether the dialog failed, so false records a successful post.
    void facebookStreamDialogFinished(const bool& failed) override { finished.push_back(failed); }
    std::vector<bool> finished;
};

// Runs the real service and social client against a local fake server. SetUp leaves a logged-in
// player with a finished game but no medal, and a test that needs one calls Medal first.
class FeedPostServiceTest : public ZrTest::LoggedOnlineTest {
protected:
    void SetUp() override {
        LoggedOnlineTest::SetUp();
        mServer.World().RegisterToken(ZrTest::kTestToken, 1001);
        // The server has to be running before its addresses are handed to the client and the
        // service below.
        ASSERT_TRUE(mServer.Start());
        mSocial = std::make_unique<HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", "10000000001",
                                                     [this](const std::string& url) {
                                                         // The URL is recorded instead of opened, and
                                                         // returning true tells the client that the dialog
                                                         // was shown.
                                                         mOpened.push_back(url);
                                                         return true;
                                                     });
        mSocial->setSession(ZrTest::kTestToken, ZrTest::kTestExpiry);
        OnlineServiceSetup setup;
        setup.transport = &mTransport;
        setup.reachability = &mReachability;
        setup.social = mSocial.get();
        setup.cachePath = mLogDir / "turbo_cache";
        setup.server = mServer.GameServerUrl();
        setup.apiKey = "KEY";
        setup.timeout = ZrTest::kHangLimit;
        setup.playSample = [this](int sound) { mSounds.push_back(sound); };
        mService = std::make_unique<FacebookImpl>(setup);
        mService->Cache().loginWithUserId(1001);
        mService->addListener(&mListener);
        TurboCache& cache = mService->Cache();
        auto group = std::make_shared<FeedGroup>();
        group->mId = "StarMedal";
        // Two variants with different names let a test see which one a post used.
        for (const char* name : {"First {*score*}", "Second {*score*}"}) {
            auto variant = std::make_shared<FeedVariant>(Variant("http://game/{*rand*}", name));
            // Tracking points at the fake server so its requests can be counted there.
            variant->mTracking = mServer.BaseUrl() + "/track?u={*userData*}";
            group->mVariants.push_back(variant);
        }
        cache.updateFeeds({{"StarMedal", group}});
        auto achievement = std::make_shared<Achievement>();
        achievement->mId = 1;
        // The medal's threshold and the game's score differ on purpose in the results: the trophy
        // text becomes 250k from this value, while {*score*} becomes 300,000 from the game.
        achievement->mScoreMin = 250000;
        cache.updateAchievements({{1, achievement}});
        cache.mCurrentGame = std::make_shared<TurboGameResult>();
        cache.mCurrentGame->mScore = 300000;
    }
    void TearDown() override {
        // The service holds plain pointers to the transport, the client and the listener, so it is
        // destroyed while they still exist.
        mService.reset();
        LoggedOnlineTest::TearDown();
    }
    // The opened dialog's parameters, decoded, in order.
    FeedDialogParams OpenedParams(size_t index) {
        const std::string& url = mOpened.at(index);
        FeedDialogParams params;
        std::string query = url.substr(url.find('?') + 1);
        // For "a=1&b=2" the fields start at 0 and 4; the last one ends at the size, 7, so start
        // becomes 8 and the loop stops.
        for (size_t start = 0; start <= query.size();) {
            size_t end = query.find('&', start);
            if (end == std::string::npos) end = query.size();
            std::string field = query.substr(start, end - start);
            size_t eq = field.find('=');
            // The text is split before it is decoded, so an encoded "&" or "=" inside a value does
            // not break the field. Every part must decode, as the results are dereferenced
            // unchecked.
            params.emplace_back(*PercentDecode(field.substr(0, eq)), *PercentDecode(field.substr(eq + 1)));
            start = end + 1;
        }
        return params;
    }
    void Medal() {
        mService->Cache().mCurrentGame->mMedal = std::make_shared<ScrapbookMedal>();
        // The id matches the achievement stored in SetUp, which is where the trophy's score comes
        // from.
        mService->Cache().mCurrentGame->mMedal->mId = 1;
        mService->Cache().mCurrentGame->mMedalIsFresh = true;
    }

    ZrFake::FakeOnlineServer mServer{"test-secret"};
    std::unique_ptr<HttpSocialClient> mSocial;
    std::unique_ptr<FacebookImpl> mService;
    std::vector<std::string> mOpened;
    std::vector<int> mSounds;
    FeedListener mListener;
};

TEST_F(FeedPostServiceTest, MedalPostsOpenTheFeedDialogInTurnAndSendTheirTracking) {
    Medal();
    ASSERT_TRUE(mService->postLastMedal(false));
    ASSERT_TRUE(mService->postLastMedal(true));
    EXPECT_FALSE(mService->Cache().mCurrentGame->mMedalIsFresh);
    ASSERT_EQ(mOpened.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(mOpened[0].rfind(mServer.BaseUrl() + "/dialog/feed?", 0), 0u);
    FeedDialogParams first = OpenedParams(0);
    EXPECT_EQ(first[0], (std::pair<std::string, std::string>{"app_id", "KEY"}));
    // Consecutive posts take the group's variants in turn.
    std::set<std::string> names{first[3].second, OpenedParams(1)[3].second};
    EXPECT_EQ(names, (std::set<std::string>{"First 300,000", "Second 300,000"}));
    // Tracking is sent in the background. Waiting for both requests and for no operation in flight
    // makes sure the service has also handled the replies.
    ASSERT_TRUE(PumpUntil([&] {
        int tracked = 0;
        for (const ZrFake::LoggedRequest& r : mServer.Requests()) tracked += r.path == "/track";
        return tracked == 2 && mService->OperationsInFlight() == 0;
    }));
    std::set<std::string> users;
    for (const ZrFake::LoggedRequest& r : mServer.Requests()) {
        if (r.path == "/track") users.insert(r.Field("u"));
    }
    EXPECT_EQ(users, (std::set<std::string>{"NoReplayUserAction250k", "NoReplayAppAction250k"}));
}

TEST_F(FeedPostServiceTest, DialogOutcomesReachTheListenersAndStrayCallbacksDoNothing) {
    Medal();
    ASSERT_TRUE(mService->postLastMedal(false));
    std::string state;
    // The dialog URL carries a state value that the callback has to return, so the test takes it
    // from there.
    for (const auto& [key, value] : OpenedParams(0)) {
        if (key == "state") state = value;
    }
    // The URL counts as handled, but a state that matches no open dialog must not reach the
    // listener.
    EXPECT_TRUE(mService->HandleOpenURLRequest("fb10000000001://feed?state=forged&post_id=1"));
    EXPECT_TRUE(mListener.finished.empty());
    EXPECT_TRUE(mService->HandleOpenURLRequest(("fb10000000001://feed?state=" + state + "&post_id=1").c_str()));
    ASSERT_TRUE(mService->postLastMedal(false));
    // The second dialog's own state is read again, since the first one has already been answered.
    for (const auto& [key, value] : OpenedParams(1)) {
        if (key == "state") state = value;
    }
    // With a valid state an error field reports the post as failed, which adds true after the
    // earlier false.
    mService->HandleOpenURLRequest(("fb10000000001://feed?state=" + state + "&error=denied").c_str());
    EXPECT_EQ(mListener.finished, (std::vector<bool>{false, true}));
}

TEST_F(FeedPostServiceTest, RefusedPostsPlayTheirSoundOrNone) {
    EXPECT_FALSE(mService->postLastMedal(false));   // no medal: silent
    EXPECT_TRUE(mSounds.empty());
    Medal();
    // The medal stays in place, so this refusal can come only from the missing variants.
    mService->Cache().mFeeds.clear();
    EXPECT_FALSE(mService->postLastMedal(false));   // no variant: the click
    mService->reachabilityChanged(0);
    EXPECT_FALSE(mService->postLastMedal(false));   // offline: the error sound
    EXPECT_FALSE(mService->PostRareGemShare());     // no rare gem used
    // The first refusal was silent, so these three sounds come from the later ones. Only their
    // number is checked, not which sounds they are.
    EXPECT_EQ(mSounds.size(), 3u);
    EXPECT_TRUE(mOpened.empty());
}

} // namespace
