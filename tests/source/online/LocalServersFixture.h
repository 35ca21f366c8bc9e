#pragma once
// The real game application against the local servers over loopback HTTP,
// with the online platform the program installs: the social network's
// client, the session file in the Documents folder and the game server's
// address. The login page is "shown" by a browser of the test's own.

#include "platform/net/CurlHttpTransport.h"
#include "platform/net/NetlinkReachability.h"
#include "platform/social/HttpSocialClient.h"
#include "platform/social/SessionFile.h"
#include "source/online/ConnectionManager.h"
#include "source/online/OnlinePlatform.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/profile/Profile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/support/WaitFor.h"

#include <functional>
#include <regex>
#include <thread>

namespace ZrTest {

inline constexpr const char* kLocalAppId = "10000000001";
// Two minutes of the game's time (30 frames a second): the longest of the
// tests' waits for the game takes some 400 frames.
inline constexpr int kHangFrames = 2 * 60 * 30;

class LocalServersFixture : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        ASSERT_TRUE(mServer.Start());
        mSocial = std::make_unique<Nuzo::HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", kLocalAppId,
                                                     [this](const std::string& url) {
                                                         mOpened.push_back(url);
                                                         return true;
                                                     });
        mSession = std::make_unique<Nuzo::SessionFile>(mHome / "social_session");
        mPlatform.transport = &mTransport;
        mPlatform.reachability = &mReachability;
        mPlatform.social = mSocial.get();
        mPlatform.session = mSession.get();
        mPlatform.gameServer = mServer.GameServerUrl();
        mPlatform.appId = kLocalAppId;
        Nuzo::SetOnlinePlatform(&mPlatform);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        Nuzo::SetOnlinePlatform(nullptr);
    }
    // Launched and loaded, the online screens' first-time hints off.
    Nuzo::ZorORAre& Ready() {
        Nuzo::ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        for (int hint : {8, 10, 11, 12}) app.mProfile->DisableHint(hint);
        Frame();
        return app;
    }
    // Frames until the condition holds. What the game does comes in its own
    // time (frames), what the servers answer on the wall clock; the wait
    // gives up only once both a hang's share of frames and of wall clock
    // have passed, so neither a slow drawing nor a slow answer ends it.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + kHangLimit;
        for (int frame = 0; !done(); ++frame) {
            if (frame >= kHangFrames && std::chrono::steady_clock::now() >= end) return false;
            Frame();
            // The servers' threads get the processor between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The system browser: it shows the login page and the player allows.
    // The Allow link, or empty when the page did not come.
    std::string AllowLoginPage(const std::string& url) {
        Nuzo::CurlHttpTransport browser;
        std::string page;
        bool done = false;
        Nuzo::HttpRequest request;
        request.url = url;
        request.timeout = kHangLimit;
        browser.Start(request, [&](const Nuzo::HttpResult& r) { page = r.body, done = true; });
        if (!PumpUntil([&] { browser.Pump(); }, [&] { return done; })) return "";
        std::smatch match;
        return std::regex_search(page, match, std::regex("href=\"([^\"]+)\"")) ? std::string(match[1]) : "";
    }

    // Starts the login as the login screen does; the browser allows and its
    // answer reaches the game. False when the page or its answer is missing.
    bool AllowLogIn() {
        Frame();
        Nuzo::ZorORAre::GetConnectionManager()->Login(false);
        if (mOpened.empty()) return false;
        const std::string callback = AllowLoginPage(mOpened.back());
        if (callback.empty()) return false;
        ::NuzoAppBridge_HandleOpenURLRequest(callback.c_str());
        return true;
    }

    // Logs the player in and waits for the first synchronisation; false
    // when it does not come.
    bool LogIn() {
        Nuzo::ConnectionManager& connection = *Nuzo::ZorORAre::GetConnectionManager();
        return AllowLogIn() && FramesUntil([&] { return connection.GetDataState() == Nuzo::DATA_SYNCHRONIZED; });
    }

    // The servers check scores with the secret the game was built with.
    ZrFake::FakeOnlineServer mServer{ZR_SCORE_CHECKSUM_SECRET};
    Nuzo::CurlHttpTransport mTransport;
    Nuzo::NetlinkReachability mReachability{mServer.GameServerUrl()};
    std::unique_ptr<Nuzo::HttpSocialClient> mSocial;
    std::unique_ptr<Nuzo::SessionFile> mSession;
    Nuzo::OnlinePlatform mPlatform;
    std::vector<std::string> mOpened;
};

} // namespace ZrTest
