/*
 * Prepares a player's files on disk and writes the touch scripts that drive the program. The
 * planting functions report failures through fatal assertions, which leave only the function they
 * are in, so a caller that must stop has to check for them. The script builders return text that
 * can be joined, one event per line, with each gesture's steps in rising order.
 */
#include "tests/platform/main/LocalPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "NetText/NetText.h"
#include "platform/social/SessionFile.h"
#include "source/online/cache/TurboCacheFile.h"
#include "source/profile/Profile.h"
#include "tests/platform/main/HoldingProxy.h"

namespace ZrTest {

void PlantLoggedInPlayer(const std::string& home, const std::string& scratch, const std::string& token) {
    Nuzo::Profile profile(home + "/profile.dat");
    for (int hint : {8, 10, 11, 12}) profile.DisableHint(hint);
    ASSERT_TRUE(profile.Save());
    ASSERT_NO_FATAL_FAILURE(PlantSession(home, token));
    Nuzo::LoadedTurboCache fresh = Nuzo::LoadTurboCache(scratch);
    // Set on the fresh cache before it is saved, so the program reads the raised threshold at its
    // start.
    fresh.cache->mRGDelayThreshold = 1000000;
    ASSERT_TRUE(Nuzo::SaveTurboCache(*fresh.cache, home + "/turbo_cache"));
}

void PlantSession(const std::string& home, const std::string& token) {
    Nuzo::SessionFile session(home + "/social_session");
    session.Write(Nuzo::SessionFile::kTokenKey, token);
    session.Write(Nuzo::SessionFile::kExpiryKey, "4102444800"); // 2100
    ASSERT_TRUE(session.Synchronize());
}

namespace {

void AddTouch(std::string& script, int step, const char* phase, int x, int y) {
    script += std::to_string(step) + " touch " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

} // namespace

std::string Tap(int step, int x, int y) {
    std::string script;
    AddTouch(script, step, "began", x, y);
    AddTouch(script, step + 2, "ended", x, y);
    return script;
}

std::string QuickDrags(uint32_t dragSeed, int firstStep, int lastStep) {
    std::string script;
    std::mt19937 random(dragSeed);
    std::uniform_int_distribution<int> across(0, 319), down(45, 364), direction(0, 3);
    const int steps[4][2] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
    for (int step = firstStep; step <= lastStep; step += 12) {
        // The three draws are made in this order for every drag; changing the order changes the
        // game a seed produces.
        const int x = across(random), y = down(random), d = direction(random);
        AddTouch(script, step, "began", x, y);
        // The start lies on the board but the end may not: from x = 319 a drag to the right ends
        // at 359.
        AddTouch(script, step + 1, "moved", x + steps[d][0], y + steps[d][1]);
        AddTouch(script, step + 2, "ended", x + steps[d][0], y + steps[d][1]);
    }
    return script;
}

std::string FastPlayScript(uint32_t dragSeed, int endStep) {
    std::string script;
    for (auto [step, x, y] : {std::tuple{800, 160, 384}, {2400, 145, 412}, {2650, 145, 412}})
        script += Tap(step, x, y);
    // The last drag must lift its finger before the end: with endStep 3000 the limit is 2997, the
    // last drag begins at 2996 and ends at 2998.
    script += QuickDrags(dragSeed, 2900, std::min(9600, endStep - 3));
    return script + std::to_string(endStep) + " end\n";
}

std::optional<Nuzo::Json> AskGameServer(const std::string& server, const std::string& player,
                                        const std::string& token, const std::string& action) {
    // The token is encoded because a character such as & would otherwise end the parameter early.
    return Nuzo::ParseJson(HttpGetBody(server + "/lmx/mobile/?user_id=" + player +
                                       "&oauth_token=" + Nuzo::PercentEncode(token) + "&action=" + action));
}

} // namespace ZrTest
