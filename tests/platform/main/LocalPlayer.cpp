#include "tests/platform/main/LocalPlayer.h"

#include <gtest/gtest.h>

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
    fresh.cache->mRGDelayThreshold = 1000000;
    ASSERT_TRUE(Nuzo::SaveTurboCache(*fresh.cache, home + "/turbo_cache"));
}

void PlantSession(const std::string& home, const std::string& token) {
    Nuzo::SessionFile session(home + "/social_session");
    session.Write(Nuzo::SessionFile::kTokenKey, token);
    session.Write(Nuzo::SessionFile::kExpiryKey, "4102444800"); // 2100
    ASSERT_TRUE(session.Synchronize());
}

std::optional<Nuzo::Json> AskGameServer(const std::string& server, const std::string& player,
                                        const std::string& token, const std::string& action) {
    return Nuzo::ParseJson(HttpGetBody(server + "/lmx/mobile/?user_id=" + player +
                                       "&oauth_token=" + Nuzo::PercentEncode(token) + "&action=" + action));
}

} // namespace ZrTest
