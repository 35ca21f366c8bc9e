#pragma once
// The social-network client against the local social network over loopback
// HTTP: the login page goes to a "browser" of the test's own, which records
// it (and can fail to start), and the client's clock is the test's.

#include "platform/social/HttpSocialClient.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/online/OnlineTestSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ZrTest {

inline constexpr const char* kSocialAppId = "10000000001";
inline constexpr int64_t kSocialNow = 1800000000;
// What only a hang reaches: every wait on the client or the network ends as
// soon as the state it waits for holds.
inline constexpr auto kSocialHangLimit = std::chrono::minutes(2);

class SocialClientFixture : public LoggedOnlineTest {
protected:
    explicit SocialClientFixture(
        Nuzo::HttpSocialClient::LoginReturn loginReturn = Nuzo::HttpSocialClient::LoginReturn::LaunchUrl)
        : mLoginReturn(loginReturn) {}

    void SetUp() override {
        LoggedOnlineTest::SetUp();
        ASSERT_TRUE(mServer.Start());
        mClient = std::make_unique<Nuzo::HttpSocialClient>(
            mTransport, mServer.BaseUrl() + "/", kSocialAppId,
            [this](const std::string& url) {
                mOpened.push_back(url);
                return mBrowserWorks;
            },
            [this] { return mNow; }, mLoginReturn, [this] { return mSteadyNow; });
    }
    void TearDown() override {
        mClient.reset();
        LoggedOnlineTest::TearDown();
    }

    ZrFake::FakeOnlineServer mServer{"test-secret"};
    std::unique_ptr<Nuzo::HttpSocialClient> mClient;
    std::vector<std::string> mOpened;   // the pages the browser was given
    bool mBrowserWorks = true;
    int64_t mNow = kSocialNow;
    std::chrono::steady_clock::time_point mSteadyNow{};

private:
    Nuzo::HttpSocialClient::LoginReturn mLoginReturn;
};

} // namespace ZrTest
