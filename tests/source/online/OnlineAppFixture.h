#pragma once
// The whole game against the local servers over loopback HTTP: the
// application made as the program makes it, with the online platform the
// program installs (the social network's login page opened by a recording
// browser), and the steps of a login through the launch URL.

#include "platform/net/CurlHttpTransport.h"
#include "platform/social/HttpSocialClient.h"
#include "platform/social/SessionFile.h"
#include "source/online/ConnectionManager.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/online/OnlinePlatform.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/app/GameAppFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace ZrTest {

class OnlineAppFixture : public GameAppFixture {
protected:
    static constexpr const char* kAppId = "10000000001";

    void SetUp() override {
        GameAppFixture::SetUp();
        ASSERT_TRUE(mServer.Start());
        mSocial = std::make_unique<Nuzo::HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", kAppId,
                                                           [this](const std::string& url) {
                                                               mOpened.push_back(url);
                                                               return true;
                                                           });
        mSession = std::make_unique<Nuzo::SessionFile>(mHome / "social_session");
        mOnlinePlatform.transport = &mTransport;
        mOnlinePlatform.social = mSocial.get();
        mOnlinePlatform.session = mSession.get();
        mOnlinePlatform.gameServer = mServer.GameServerUrl();
        mOnlinePlatform.appId = kAppId;
        Nuzo::SetOnlinePlatform(&mOnlinePlatform);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        Nuzo::SetOnlinePlatform(nullptr);
    }
    // Frames until the condition holds, at most the time given.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The system browser: it shows the login page and the player allows.
    std::string AllowLoginPage(const std::string& url) {
        Nuzo::CurlHttpTransport browser;
        std::string page;
        bool done = false;
        Nuzo::HttpRequest request;
        request.url = url;
        browser.Start(request, [&](const Nuzo::HttpResult& r) { page = r.body, done = true; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < end) browser.Pump();
        std::smatch match;
        return std::regex_search(page, match, std::regex("href=\"([^\"]+)\"")) ? std::string(match[1]) : "";
    }
    // The login as the login screen starts it, allowed in the browser and
    // brought back by the launch URL; true once the data is synchronised.
    bool LogInAndSynchronise() {
        Nuzo::ConnectionManager& connection = *Nuzo::ZorORAre::GetConnectionManager();
        connection.Login(false);
        if (mOpened.empty()) return false;
        const std::string callback = AllowLoginPage(mOpened.back());
        if (callback.empty()) return false;
        ::NuzoAppBridge_HandleOpenURLRequest(callback.c_str());
        return FramesUntil([&] { return connection.GetDataState() == Nuzo::DATA_SYNCHRONIZED; });
    }

    // The servers check scores with the secret the game was built with.
    ZrFake::FakeOnlineServer mServer{ZR_SCORE_CHECKSUM_SECRET};
    Nuzo::CurlHttpTransport mTransport;
    std::unique_ptr<Nuzo::HttpSocialClient> mSocial;
    std::unique_ptr<Nuzo::SessionFile> mSession;
    Nuzo::OnlinePlatform mOnlinePlatform;
    std::vector<std::string> mOpened;
};

} // namespace ZrTest
