/*
 * Answers requests on the HTTP library's threads from a table of replies that the test fills from
 * its own thread. One mutex guards that table and both lists of paths, since the two sides touch
 * them at the same time. A reply may be registered, changed or removed while the server runs, and
 * a path with none gets a 404. The constructor returns once the server is running, and the
 * destructor stops it and waits for its thread.
 */
#include "tests/fakes/content/FakeContentServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace ZrTest {

FakeContentServer::FakeContentServer(int port) : mServer(std::make_unique<httplib::Server>()) {
    mServer->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        bool found = false;
        {
            // The reply is copied under the lock and used after it, so a slow answer holds up
            // neither other requests nor a test changing the table.
            std::lock_guard<std::mutex> lock(mMutex);
            mRequests.push_back(request.path);
            auto it = mReplies.find(request.path);
            if (it != mReplies.end()) {
                reply = it->second;
                found = true;
            }
        }
        if (!found) {
            response.status = 404;
            return;
        }
        // Sleeping in steps of 10 ms lets a stopping server end the wait early; a delay of 25
        // takes three steps, so 30 ms.
        for (int waited = 0; waited < reply.delayMilliseconds && !mStopping.load(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // Noted before the response goes out, so a path can be listed here before the client
            // has its body. A 404 has already returned and appears only among the requests.
            mAnswered.push_back(request.path);
        }
        response.status = reply.status;
        if (!reply.location.empty()) response.set_header("Location", reply.location);
        if (!reply.cut) {
            response.set_content(reply.body, "application/octet-stream");
            return;
        }
        const std::string body = reply.body;
        // The full length is declared, half is written, and returning false makes the library drop
        // the connection: a body of 5 bytes announces 5 and sends 2.
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [body](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(body.data(), body.size() / 2);
                                          return false;
                                      });
    });
    // Both ways of binding give -1 on failure, which the check below turns into an exception
    // before a thread exists.
    mPort = port == 0 ? mServer->bind_to_any_port("127.0.0.1") : (mServer->bind_to_port("127.0.0.1", port) ? port : -1);
    if (mPort <= 0) throw std::runtime_error("the content server found no port on 127.0.0.1");
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeContentServer::~FakeContentServer() {
    // Set before the join, which would otherwise last as long as the slowest pending answer.
    mStopping.store(true);
    mServer->stop();
    mThread.join();
}

std::string FakeContentServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(mPort); }

void FakeContentServer::Set(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Replaces an earlier reply for the same path; a request already being answered keeps its
    // copy.
    mReplies[path] = std::move(reply);
}

void FakeContentServer::Serve(const std::string& path, const std::string& body, int status) {
    Set(path, Reply{body, status, "", false, 0});
}

void FakeContentServer::Redirect(const std::string& path, const std::string& location) {
    Set(path, Reply{"", 302, location, false, 0});
}

void FakeContentServer::ServeCut(const std::string& path, const std::string& body) {
    Set(path, Reply{body, 200, "", true, 0});
}

void FakeContentServer::ServeSlowly(const std::string& path, const std::string& body, int delayMilliseconds) {
    Set(path, Reply{body, 200, "", false, delayMilliseconds});
}

void FakeContentServer::Remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReplies.erase(path);
}

std::vector<std::string> FakeContentServer::Requests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

std::vector<std::string> FakeContentServer::Answered() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mAnswered;
}

} // namespace ZrTest
