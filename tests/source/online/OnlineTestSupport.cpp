/*
 * Gives each online test a log folder of its own and moves the network by hand. SetUp redirects
 * the application data folder before the log opens; TearDown closes the log, searches the files
 * for the session token and restores the folder. The test's transport is pumped inside PumpUntil,
 * which PumpPastAnswersOf uses to wait for a marker request.
 */
#include "tests/source/online/OnlineTestSupport.h"

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/NuzoPaths.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace ZrTest {

void LoggedOnlineTest::SetUp() {
    mPreviousFolder = Nuzo::GetAppDataFolder();
    Nuzo::SetAppDataFolder(mLogDir.Path());
    Nuzo::QokLogger::Open();
}

void LoggedOnlineTest::TearDown() {
    // Closed first, so that the files are complete when they are searched.
    Nuzo::QokLogger::Close();
    for (const auto& entry : std::filesystem::directory_iterator(mLogDir.Path())) {
        std::string text = mLogDir.ReadFile(entry.path().filename().string());
        EXPECT_EQ(text.find(kTestToken), std::string::npos) << entry.path() << " holds the session token";
        EXPECT_EQ(text.find("EAAtok"), std::string::npos) << entry.path() << " holds part of the session token";
    }
    Nuzo::SetAppDataFolder(mPreviousFolder);
}

bool LoggedOnlineTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        mTransport.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

Nuzo::GameServerContext LoggedOnlineTest::ContextFor(const std::string& server) {
    Nuzo::GameServerContext context;
    context.transport = &mTransport;
    context.server = server;
    context.clientVersion = 7;
    // Reads mSession at each call, so a session changed later is picked up.
    context.credentials = [this] { return mSession; };
    return context;
}

bool LoggedOnlineTest::PumpPastAnswersOf(ZrFake::FakeHttpServer& server) {
    server.ReleaseHeldReplies();
    // The marker is requested only after every earlier reply has been sent, so its return marks a
    // point past them.
    if (!server.WaitForRepliesSent(server.Requests().size())) return false;
    server.Script("/marker", ZrFake::TextReply(200, "marker"));
    Nuzo::HttpRequest request;
    request.url = server.BaseUrl() + "/marker";
    request.timeout = kHangLimit;
    // Shared: the answer may come after a pump that gave up.
    auto back = std::make_shared<bool>(false);
    if (mTransport.Start(request, [back](const Nuzo::HttpResult&) { *back = true; }) == 0) return false;
    return PumpUntil([&] { return *back; });
}

} // namespace ZrTest
