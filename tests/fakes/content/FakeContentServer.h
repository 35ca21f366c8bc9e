#pragma once
// A local content server for tests: real HTTP on 127.0.0.1 at a port the
// system picks, serving bodies a test registers by path, with the failures a
// content server can show: an error status, a redirect, a body shorter than
// its declared length, a response that comes slowly. It records the paths
// asked for, and those it has answered.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace ZrTest {

class FakeContentServer {
public:
    // Listens on 127.0.0.1 at the port (0: one the system picks).
    explicit FakeContentServer(int port = 0);
    ~FakeContentServer();
    FakeContentServer(const FakeContentServer&) = delete;
    FakeContentServer& operator=(const FakeContentServer&) = delete;

    // "http://127.0.0.1:<port>", without a trailing '/'.
    std::string BaseAddress() const;

    // The body at the path (starting with '/') with the status.
    void Serve(const std::string& path, const std::string& body, int status = 200);
    // A 302 to the location.
    void Redirect(const std::string& path, const std::string& location);
    // Declares the body's full length but closes the connection after half.
    void ServeCut(const std::string& path, const std::string& body);
    // Waits before answering (cut short when the server stops).
    void ServeSlowly(const std::string& path, const std::string& body, int delayMilliseconds);
    void Remove(const std::string& path);

    std::vector<std::string> Requests() const;
    // The paths answered so far (a slow answer once its wait is over),
    // in the order of their answers.
    std::vector<std::string> Answered() const;

private:
    struct Reply {
        std::string body;
        int status = 200;
        std::string location;
        bool cut = false;
        int delayMilliseconds = 0;
    };
    void Set(const std::string& path, Reply reply);

    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    mutable std::mutex mMutex;
    std::map<std::string, Reply> mReplies;
    std::vector<std::string> mRequests;
    std::vector<std::string> mAnswered;
};

} // namespace ZrTest
