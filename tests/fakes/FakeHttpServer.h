#pragma once
// A small HTTP server on an ephemeral loopback port (127.0.0.1 only) for
// tests and the local developer servers. Routes answer with handlers; a test
// can script the next replies of a route (status, body, headers, a delay, or
// no answer at all) and read back every request it received.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace ZrFake {

struct LoggedRequest {
    std::string method;
    std::string path;
    std::string rawQuery;                        // as received, still encoded
    std::string body;                            // as received
    std::map<std::string, std::string> fields;   // decoded query and form fields
    std::string Field(const std::string& key) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    bool neverAnswer = false;   // hold the request until the server stops
    // Hold the answer until the test calls ReleaseHeldReplies (or the
    // server stops): the test decides when it goes, not a span of time.
    bool heldUntilReleased = false;
};

Reply JsonReply(int status, std::string body);
Reply TextReply(int status, std::string body);

using Handler = std::function<Reply(const LoggedRequest&)>;

class FakeHttpServer {
public:
    FakeHttpServer();
    virtual ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // Binds 127.0.0.1 on the port (0: any free one) and serves on a thread.
    // A port another server listens on is refused, with StartError EADDRINUSE.
    bool Start(int port = 0);
    // The system's reason (an errno) the last Start could not bind; 0 when
    // it bound or no reason is known.
    int StartError() const { return mStartError; }
    void Stop();
    int Port() const { return mPort; }
    std::string BaseUrl() const;   // "http://127.0.0.1:<port>"

    // The handler of GET and POST requests to the path.
    void Route(const std::string& path, Handler handler);
    // The next replies of a route key (a path, or what RouteKey gives for a
    // request), used once each before the handler answers again.
    void Script(const std::string& key, Reply reply);
    void ClearScripts();

    std::vector<LoggedRequest> Requests() const;
    void ClearRequests();
    // Blocks until at least count requests have arrived or the time passes.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    // Every answer held until released goes now, and one held later at once.
    void ReleaseHeldReplies();
    // Answers written in full to their connection (the request log counts
    // what arrived, this what went back), and a wait for them with the
    // last-resort limit.
    size_t RepliesSent() const;
    bool WaitForRepliesSent(size_t count) const;

protected:
    // The script key of a request; the path unless a server names its
    // requests otherwise (the game server by action).
    virtual std::string RouteKey(const LoggedRequest& request) const { return request.path; }

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    void Answer(const Reply& reply, httplib::Response& response);

    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = 0;
    int mStartError = 0;
    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    bool mStopping = false;
    bool mReleased = false;
    size_t mRepliesSent = 0;
    std::map<std::string, Handler> mRoutes;
    std::map<std::string, std::deque<Reply>> mScripts;
    std::vector<LoggedRequest> mLog;
};

} // namespace ZrFake
