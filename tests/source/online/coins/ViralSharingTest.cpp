// Launch URLs come from any web page: only a well-formed rare-gem offer acts.
#include "source/online/coins/ViralSharingManager.h"

#include "NetText/NetText.h"

#include <gtest/gtest.h>

using namespace Nuzo;

namespace {

// The JSON is percent-encoded so its quotes, braces and spaces can travel in a URL.
std::string LaunchUrl(const std::string& json) { return "zr10000000001://" + PercentEncode(json); }

} // namespace

TEST(ViralSharing, OnlyAValidLaunchUrlOfferActs) {
    struct Case {
        const char* what;
        std::string url;
        bool taken;
        // 0 means no offer is held, 1 an offer was taken but gives no usable gem, and 2 a gem is
        // available. A URL can therefore be taken and still answer 1, as with an unknown gem name.
        int answer;   // of GetRareGemOffer afterwards
    } cases[] = {
        {"valid", LaunchUrl(R"({"action":"rare_gem","rare_gem":"DozaZiz","user_id":42,"success":true})"), true, 2},
        {"success false", LaunchUrl(R"({"action":"rare_gem","rare_gem":"DozaZiz","user_id":42,"success":false})"), true, 1},
        {"null gem", LaunchUrl(R"({"action":"rare_gem","rare_gem":null,"user_id":42,"success":true})"), true, 1},
        {"unknown gem", LaunchUrl(R"({"action":"rare_gem","rare_gem":"../../etc","user_id":42,"success":true})"), true, 1},
        {"action feed", LaunchUrl(R"({"action":"feed","rare_gem":"DozaZiz","user_id":42,"success":true})"), false, 0},
        {"missing key", LaunchUrl(R"({"action":"rare_gem","rare_gem":"DozaZiz","success":true})"), false, 0},
        {"malformed JSON", LaunchUrl(R"({"action":"rare_gem",)"), false, 0},
        {"not an object", LaunchUrl(R"(["rare_gem"])"), false, 0},
        {"wrong types", LaunchUrl(R"({"action":7,"rare_gem":{"a":1},"user_id":"x","success":"yes"})"), false, 0},
        {"bad escape", "zr://%7B%zz", false, 0},
        {"no slash", "zr:nothing", false, 0},
        {"slash at the end", "zr:/", false, 0},
        {"over-long", LaunchUrl(R"({"action":"rare_gem","rare_gem":"DozaZiz","user_id":42,"success":true,"pad":")" +
                                std::string(5000, 'x') + "\"}"),
         false, 0},
    };
    for (const Case& c : cases) {
        // Each case gets its own manager, so an answer of 0 shows that this URL left no offer
        // behind.
        ViralSharingManager viral;
        EXPECT_EQ(viral.HandleOpenURLRequest(c.url.c_str()), c.taken) << c.what;
        int gem = 0;
        EXPECT_EQ(viral.GetRareGemOffer(gem, false), c.answer) << c.what;
        // The gem number is checked only when one is offered; "DozaZiz" comes back as 6.
        if (c.answer == 2) {
            EXPECT_EQ(gem, 6) << c.what;
        }
    }
    ViralSharingManager viral;
    // A null URL must be refused like a malformed one, not read.
    EXPECT_FALSE(viral.HandleOpenURLRequest(nullptr));
}

TEST(ViralSharing, ConsumingAnOfferThatNamesThePlayerAsksForTheStoredOffer) {
    ViralSharingManager viral;
    int consumed = 0;
    // The first hook gives the current player's id, 42, which matches user_id in the URL below.
    // The second counts the requests to consume the stored offer.
    viral.SetOnlineHooks([] { return uint64_t{42}; }, [&] { ++consumed; });
    std::string mine = LaunchUrl(R"({"action":"rare_gem","rare_gem":"VevarezIriri","user_id":42,"success":true})");
    ASSERT_TRUE(viral.HandleOpenURLRequest(mine.c_str()));
    std::string feed = LaunchUrl(R"({"action":"feed","rare_gem":"Darozidir","user_id":42,"success":true})");
    EXPECT_FALSE(viral.HandleOpenURLRequest(feed.c_str()));   // the held offer stays
    int gem = 0;
    // Passing true consumes the offer, so the same question answers 0 a few lines down.
    EXPECT_EQ(viral.GetRareGemOffer(gem, true), 2);
    EXPECT_EQ(gem, 7);
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(viral.GetRareGemOffer(gem, true), 0);

    // Each of these two offers differs from the launch offer in one respect: the first names
    // player 43, the second names player 42 but passes false as its last argument. Both still give
    // a gem, yet the count stays at 1, so the hook needs both conditions.
    viral.SetRareGemOffer(43, "Darozidir", true, true);   // another player's
    EXPECT_EQ(viral.GetRareGemOffer(gem, true), 2);
    viral.SetRareGemOffer(42, "Darozidir", true, false);   // the server's stored offer
    EXPECT_EQ(viral.GetRareGemOffer(gem, true), 2);
    EXPECT_EQ(consumed, 1);

    viral.SetRID("abc");
    viral.SetRareGemUsedInGame(6);
    viral.ClearRareGemUsedInGame();
    // Clearing the used gem also resets the RID set above, and its cleared value is the text
    // "NONE", not an empty string.
    EXPECT_EQ(viral.GetRID(), "NONE");
    EXPECT_EQ(viral.GetRareGemUsedInGame(), 0);
}
