#pragma once
// The hub's test service with what the after-game and first-entry screens
// read: the boost refusal and its text, the coin award, the offline limits,
// the medal post, and the server settings of the developer sheet.

#include "AtlasResources/AtlasResources.h"
#include "source/online/results/MedalImages.h"
#include "tests/source/onlinescreens/HubTestService.h"

#include <string>

namespace ZrTest {

class InterstitialTestService : public HubTestService {
public:
    std::wstring getBoostExceptionMessage() override {
        return boostException == 1 ? L"Your Boosts were not validated by the server." : L"Logic error.";
    }
    void clearBoostException() override { boostException = 0; }
    int getCoinAward() override { return award; }
    std::wstring getCoinAwardMessage() override { return awardMessage; }
    void clearCoinAward() override {
        coinAward = false;
        award = 0;
        awardMessage.clear();
    }
    int coinsLocalLimit() override { return coinsLimit; }
    int xpLocalLimit() override { return xpLimitValue; }
    // The medal pictures as the real service finds them in the atlas.
    Nuzo::Image* getImageForMedal(int index) override { return Nuzo::GetImageInAtlasById(Nuzo::MedalImageId(index)); }
    bool postLastMedal(bool) override {
        ++posts;
        return postStarts;
    }
    void configureServer(const std::string& newServer, const std::string& newKey) override {
        server = newServer;
        apiKey = newKey;
    }
    std::string getCurrentServer() override { return server; }
    std::string getCurrentApiKey() override { return apiKey; }
    void setVersion(int value) override { version = value; }
    int getVersion() override { return version; }

    int award = 0, coinsLimit = 5000, xpLimitValue = 250000, posts = 0, version = 1;
    std::wstring awardMessage;
    std::string server = "http://127.0.0.1:8787/lmx/mobile/", apiKey = "key-one";
};

} // namespace ZrTest
