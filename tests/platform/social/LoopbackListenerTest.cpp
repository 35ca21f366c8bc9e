// The loopback listener on real sockets: what it answers to requests that
// are not a plain GET, that it answers while another connection dawdles,
// and that once an answer is taken its port is closed; on the listener's
// own clock, when a connection without a whole head is dropped, and which
// dawdler gives way when every place is held and another client waits (never
// one whose whole head has come, read or not).
#include "platform/social/LoopbackListener.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Nuzo::LoopbackListener;

namespace {

constexpr auto kHangLimit = std::chrono::minutes(2);

// A browser's side of one connection, on the test's own thread: the kernel
// completes the connection and keeps what is sent until the listener polls.
class RawClient {
public:
    explicit RawClient(int port) {
        mSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        mConnected = connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        timeval wait{0, 20000};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    }
    ~RawClient() { close(mSocket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return mConnected; }
    // Whether the listener has closed its end (checked without waiting).
    bool Dropped() const {
        char byte = 0;
        const ssize_t count = recv(mSocket, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
    void Send(const std::string& text) {
        ASSERT_EQ(send(mSocket, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    }
    // Whether everything sent has reached the listener's side (the kernel
    // there acknowledged it): it waits there to be read, and the connection
    // is established there, accepted or in the queue.
    bool Delivered() const {
        int unacknowledged = 0;
        return ioctl(mSocket, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
    }
    // Polls the listener until the reply is complete (the listener closes the
    // connection); the reply as received. Only a hang reaches the limit.
    std::string Reply(LoopbackListener& listener, const LoopbackListener::Judge& judge) {
        std::string reply;
        const auto end = std::chrono::steady_clock::now() + kHangLimit;
        while (std::chrono::steady_clock::now() < end) {
            listener.Poll(judge);
            char buffer[1024];
            const ssize_t count = recv(mSocket, buffer, sizeof(buffer), 0);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
            if (count > 0) reply.append(buffer, static_cast<size_t>(count));
        }
        return reply;
    }

private:
    int mSocket = -1;
    bool mConnected = false;
};

std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// Takes "/answer?ok", refuses "/answer" with anything else, knows no other path.
LoopbackListener::Verdict Judge(const std::string& target) {
    if (target == "/answer?ok") return {200, "<p>taken</p>", true};
    if (target.starts_with("/answer")) return {400, "<p>not this one</p>", false};
    return {404, "<p>nothing here</p>", false};
}

TEST(LoopbackListenerTest, RequestsThatAreNotTheAnswerAreAnsweredAndChangeNothing) {
    struct Row {
        const char* name;
        std::string request;
        const char* status;
    };
    const Row rows[] = {
        {"another path", "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"a wrong answer", "GET /answer?no HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a POST", "POST /answer?ok HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"no version", "GET /answer?ok\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"an absolute target", "GET http://127.0.0.1/answer?ok HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"not HTTP", "\x16\x03\x01\x02\xfc\x03\x03\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a head too large", "GET /answer?ok HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    LoopbackListener listener;
    ASSERT_TRUE(listener.Open());
    EXPECT_GT(listener.Port(), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RawClient browser(listener.Port());
        ASSERT_TRUE(browser.Connected());
        browser.Send(row.request);
        EXPECT_EQ(StatusLine(browser.Reply(listener, Judge)), row.status);
        EXPECT_TRUE(listener.Listening());
    }
}

TEST(LoopbackListenerTest, TheAnswerIsTakenOnceWhileAnotherConnectionDawdles) {
    LoopbackListener listener;
    ASSERT_TRUE(listener.Open());
    RawClient idle(listener.Port());
    idle.Send("GET /answer?ok HTTP/1.1\r\n"); // half a head, and no more
    EXPECT_FALSE(listener.Poll(Judge)) << "half a request is not judged, and the poll does not wait for the rest";

    RawClient browser(listener.Port());
    browser.Send("GET /answer?ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    std::optional<std::string> taken;
    const auto end = std::chrono::steady_clock::now() + kHangLimit;
    while (!taken && std::chrono::steady_clock::now() < end) taken = listener.Poll(Judge);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "/answer?ok");
    EXPECT_FALSE(listener.Listening());
    const std::string reply = browser.Reply(listener, Judge);
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(reply.find("Content-Length: 12\r\n"), std::string::npos);
    EXPECT_TRUE(reply.ends_with("\r\n\r\n<p>taken</p>"));

    RawClient second(listener.Port());
    EXPECT_FALSE(second.Connected()) << "the port is closed once the answer is taken";
}

// The listener's clock, moved by the test only.
class ListenerClockTest : public ::testing::Test {
protected:
    // Clients that each send half a head and no more, accepted one a
    // millisecond: the first of them is held longest.
    std::vector<std::unique_ptr<RawClient>> Dawdlers(size_t count) {
        using namespace std::chrono_literals;
        std::vector<std::unique_ptr<RawClient>> dawdlers;
        const size_t before = mListener.Connections();
        for (size_t i = 0; i < count; ++i) {
            dawdlers.push_back(std::make_unique<RawClient>(mListener.Port()));
            dawdlers.back()->Send("GET /answer?ok HTTP/1.1\r\n");
            EXPECT_TRUE(ZrTest::PumpUntil([&] { mListener.Poll(Judge); },
                                          [&] { return mListener.Connections() == before + dawdlers.size(); }));
            mNow += 1ms;
        }
        return dawdlers;
    }

    LoopbackListener mListener{[this] { return mNow; }};
    std::chrono::steady_clock::time_point mNow{};
};

TEST_F(ListenerClockTest, AConnectionWithoutAWholeHeadIsDroppedOnceTheHeadLimitHasPassed) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(mListener.Open());
    RawClient dawdler(mListener.Port());
    dawdler.Send("GET /answer?ok HTTP/1.1\r\n");
    EXPECT_FALSE(mListener.Poll(Judge));
    ASSERT_EQ(mListener.Connections(), 1u);
    mNow += 2s;
    mListener.Poll(Judge);
    EXPECT_EQ(mListener.Connections(), 1u) << "two seconds to send a whole head";
    EXPECT_FALSE(dawdler.Dropped());
    mNow += 1ms;
    mListener.Poll(Judge);
    EXPECT_EQ(mListener.Connections(), 0u) << "dropped at the head limit, long before the connection limit";
    EXPECT_TRUE(ZrTest::WaitUntil([&] { return dawdler.Dropped(); }));
    EXPECT_TRUE(mListener.Listening()) << "the wait for the answer goes on";
}

TEST_F(ListenerClockTest, WhenDawdlersHoldEveryPlaceTheLongestHeldGivesWayToAClientWaiting) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(mListener.Open());
    // Sixteen dawdlers take every place.
    const std::vector<std::unique_ptr<RawClient>> dawdlers = Dawdlers(16);
    mListener.Poll(Judge);
    EXPECT_EQ(mListener.Connections(), 16u) << "nobody waits: every dawdler keeps its place";

    // The longest held sends a little more, still no whole head: what it
    // sent is read, and it gives way all the same.
    dawdlers[0]->Send("H");
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return dawdlers[0]->Delivered(); }));
    // The clock stands still: only giving way lets the next client in.
    RawClient other(mListener.Port());
    other.Send("GET /favicon.ico HTTP/1.1\r\n\r\n");
    EXPECT_EQ(StatusLine(other.Reply(mListener, Judge)), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(ZrTest::WaitUntil([&] { return dawdlers[0]->Dropped(); })) << "the longest held made room";
    EXPECT_EQ(mListener.Connections(), 15u);
    for (size_t i = 1; i < dawdlers.size(); ++i) EXPECT_FALSE(dawdlers[i]->Dropped()) << i;

    RawClient browser(mListener.Port());
    browser.Send("GET /answer?ok HTTP/1.1\r\n\r\n");
    EXPECT_EQ(StatusLine(browser.Reply(mListener, Judge)), "HTTP/1.1 200 OK");
    EXPECT_FALSE(mListener.Listening());
}

TEST_F(ListenerClockTest, ABrowsersHeadThatCameAfterItsFirstReadIsAnsweredNotMadeToGiveWay) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(mListener.Open());
    // The browser's connection comes first and is read while still empty;
    // dawdlers take the other places.
    RawClient browser(mListener.Port());
    ASSERT_TRUE(ZrTest::PumpUntil([&] { mListener.Poll(Judge); }, [&] { return mListener.Connections() == 1; }));
    mNow += 1ms;
    const std::vector<std::unique_ptr<RawClient>> dawdlers = Dawdlers(15);
    ASSERT_EQ(mListener.Connections(), 16u);

    // Its whole head arrives, and another client waits for a place. The
    // clock stands still: the browser's is the connection held longest.
    browser.Send("GET /answer?ok HTTP/1.1\r\n\r\n");
    RawClient other(mListener.Port());
    other.Send("GET /favicon.ico HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return browser.Delivered() && other.Delivered(); }));
    const std::optional<std::string> taken = mListener.Poll(Judge);
    ASSERT_TRUE(taken) << "the head that had come is read before anyone gives way";
    EXPECT_EQ(*taken, "/answer?ok");
    EXPECT_EQ(StatusLine(browser.Reply(mListener, Judge)), "HTTP/1.1 200 OK");
}

} // namespace
