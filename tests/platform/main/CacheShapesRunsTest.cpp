// The real program, held to two cores and README's address-space limit for
// them, on an online cache that holds a report for player 1001 (logged out
// since) and has grown into a shape no writer of this build gives: within
// the size a start reads but of millions of small values, or past it with
// its users of the wrong shape. Every start reaches the menu, and the
// player's next login is paid the held report once.
#include <gtest/gtest.h>

#include <filesystem>

#include "source/online/cache/TurboCacheFile.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/platform/main/ReportRuns.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TwoCoreLimit.h"

namespace ZrTest {

namespace {

constexpr int32_t kHeldCoins = 500;

// The sanitizer's own reservations need an unlimited address space.
ChildSetup UnderTheLimit(std::vector<std::string> args) {
    ChildSetup setup;
    setup.args = {ZR_PROGRAM};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    if (!kAddressSanitizer) setup.addressSpaceBytes = kTwoCoresMiB << 20;
    setup.cores = 2;
    return setup;
}

// "pad": a list of "{}" that takes the text to the size given, put first in
// the root (a member the game does not read).
std::string PaddedTo(const std::string& archive, size_t bytes) {
    const std::string opening = "{\"root\":{";
    const std::string member = "\"pad\":[{}";
    const size_t values = (bytes - archive.size() - member.size() - 2) / 3;
    std::string text;
    text.reserve(bytes);
    text += opening + member;
    for (size_t i = 0; i < values; ++i) text += ",{}";
    text += "],";
    return text + archive.substr(opening.size());
}

// The users' map as an object where the writer puts a list.
std::string WithUsersOfTheWrongShape(const std::string& archive) {
    return archive.substr(0, archive.rfind(",\"users\":")) + ",\"users\":{\"$map\":{\"k\":{}}}}}";
}

struct Shape {
    const char* name;
    std::string (*grow)(const std::string& archive);
};

const Shape kShapes[] = {
    {"SixtyMegabytesOfSmallValues", [](const std::string& a) { return PaddedTo(a, 60'000'000); }},
    {"UsersOfTheWrongShapePastTheSizeAStartReads",
     [](const std::string& a) { return PaddedTo(WithUsersOfTheWrongShape(a), 70 << 20); }},
};

class CacheShapesRunsTest : public ReportRunsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(CacheShapesRunsTest, EveryStartReachesTheMenuAndTheHeldReportIsPaidOnce) {
    std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(mHome);
    if (!cache) cache = std::make_unique<Nuzo::TurboCache>();
    Nuzo::TurboCache::HeldReport held;
    held.reportId = "held-for-1001";
    held.coins = kHeldCoins;
    held.xp = 700;
    cache->mHeldReports.emplace(std::stoll(kPlayer), held);
    const std::optional<std::string> archive = Nuzo::TurboCacheArchiveWithin(*cache, Nuzo::kMaxTurboCacheBytes);
    ASSERT_TRUE(archive);
    mHome.WriteFile("turbo_cache", GetParam().grow(*archive));
    const Totals before = ServerTotals();
    ASSERT_GE(before.coins, 0);

    mWorld.WriteFile("menu.txt", "400 shot menu.png\n401 end\n");
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::filesystem::remove(mWorld / "menu.png");
        const ChildEnd ended = RunChildWithin(
            UnderTheLimit({"--headless", "--home", mHome.Path(), "--script", mWorld / "menu.txt", "--shots",
                           mWorld.Path()}),
            kStartLimit);
        ASSERT_TRUE(ExitedWith(ended, 0));
        EXPECT_TRUE(std::filesystem::is_regular_file(mWorld / "menu.png")) << "the menu was not drawn";
    }

    ASSERT_NO_FATAL_FAILURE(PlantSession(mHome.Path(), kTokenAgain));
    ChildSetup login = UnderTheLimit({"--headless", "--home", mHome.Path(), "--script", mWorld / "start.txt",
                                      "--online-server", mProxy->BaseUrl()});
    login.out = login.err = ChildStream::DevNull;
    ChildProgram run(login);
    ASSERT_TRUE(WaitForFile(kStartLimit, [](const Nuzo::TurboCache& c) {
        return c.mLocalUser->mUID == std::stoll(kPlayer) && Settled(c);
    })) << "the held report never settled";
    EXPECT_EQ(ServerTotals().coins, before.coins + kHeldCoins) << "paid once";
    EXPECT_EQ(ReportIds(), std::vector<std::string>{"held-for-1001"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, CacheShapesRunsTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace

} // namespace ZrTest
