#pragma once
// Shared fixtures of the online tests: a log folder whose files are checked
// for credentials at the end, a transport pumped like the update loop, the
// kernel's watch on the route to the local servers, and the credentials the
// requests carry.

#include "platform/net/CurlHttpTransport.h"
#include "platform/net/NetlinkReachability.h"
#include "source/online/ops/GameServerContext.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace ZrTest {

// A token holding every character that once split a query.
inline const std::string kTestToken = "EAAtok&en=+sec/ret%";
inline constexpr int64_t kTestExpiry = 1893456000;
inline constexpr uint64_t kTestUser = 1234;

// Opens the logger in a temporary folder; at the end, fails the test when
// a log file holds the test token.
class LoggedOnlineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pumps the transport until the condition holds; false only when the
    // limit (by default what only a hang reaches) passed first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kHangLimit);
    // For checks that something does not happen: every answer the server
    // holds goes now, and once the server has written the answer of every
    // request it took, the transport is pumped until a request of the
    // test's own, asked only then, has come back. Whatever those answers
    // were to set off has had its pumps by then.
    bool PumpPastAnswersOf(ZrFake::FakeHttpServer& server);
    Nuzo::GameServerContext ContextFor(const std::string& server);

    TempDir mLogDir;
    Nuzo::CurlHttpTransport mTransport;
    // The local servers listen on this machine's loopback address.
    Nuzo::NetlinkReachability mReachability{"http://127.0.0.1/"};
    Nuzo::SessionCredentials mSession{kTestToken, kTestExpiry};

private:
    std::string mPreviousFolder;
};

} // namespace ZrTest
