/*
 * Runs an httplib server on a loopback port and funnels GET and POST requests into Serve, on
 * httplib's worker threads. Serve logs the request, picks a scripted reply or else the path's
 * handler, waits if the reply asks for it, and fills in the response. Scripts, routes, the log,
 * the reply count and the two flags are shared between threads under mMutex. The single condition
 * variable mChanged signals arrivals, sent replies, a release and a stop, so each wait tests its
 * own condition on waking.
 */
#include "tests/fakes/FakeHttpServer.h"
#include "tests/support/WaitFor.h"

#include <httplib.h>

#include <cerrno>
#include <optional>

namespace ZrFake {

Reply JsonReply(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply TextReply(int status, std::string body) {
    Reply reply = JsonReply(status, std::move(body));
    reply.contentType = "text/plain";
    return reply;
}

std::string LoggedRequest::Field(const std::string& key) const {
    auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

FakeHttpServer::FakeHttpServer() : mServer(std::make_unique<httplib::Server>()) {
    auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
    mServer->Get(".*", serve);
    mServer->Post(".*", serve);
    // The port is this server's alone. httplib's default, SO_REUSEPORT, lets
    // a second server bind the same port, and the kernel then splits the
    // connections between two worlds; SO_REUSEADDR only lets a restarted
    // server take its port while the old connections wait out TIME_WAIT.
    mServer->set_socket_options([](socket_t descriptor) {
        int yes = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // One request per connection: a kept-alive connection would hold a
    // worker, and the server's stop, until its idle time-out.
    mServer->set_keep_alive_max_count(1);
    // The server calls its logger once an answer is written in full.
    mServer->set_logger([this](const httplib::Request&, const httplib::Response&) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            ++mRepliesSent;
        }
        mChanged.notify_all();
    });
}

FakeHttpServer::~FakeHttpServer() { Stop(); }

bool FakeHttpServer::Start(int port) {
    // Cleared first, so that an errno left by an earlier call is not taken for this bind's reason.
    errno = 0;
    // bind_to_any_port returns the chosen port, bind_to_port only whether it worked; both end up
    // as a port, or -1 on failure.
    mPort = port == 0 ? mServer->bind_to_any_port("127.0.0.1") : (mServer->bind_to_port("127.0.0.1", port) ? port : -1);
    // The failed bind's errno: httplib only closes the socket after it.
    mStartError = mPort <= 0 ? errno : 0;
    if (mPort <= 0) return false;
    // listen_after_bind blocks until the server stops, hence the thread; the loop after it keeps
    // Start from returning before the server runs.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void FakeHttpServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Set before the join, which has to wait for requests in progress: one marked neverAnswer
        // would otherwise sleep in Serve for up to an hour.
        mStopping = true;
    }
    mChanged.notify_all();
    mServer->stop();
    if (mThread.joinable()) mThread.join();
}

std::string FakeHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(mPort); }

void FakeHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mMutex);
    mRoutes[path] = std::move(handler);
}

void FakeHttpServer::Script(const std::string& key, Reply reply) {
    std::lock_guard<std::mutex> lock(mMutex);
    mScripts[key].push_back(std::move(reply));
}

void FakeHttpServer::ClearScripts() {
    std::lock_guard<std::mutex> lock(mMutex);
    mScripts.clear();
}

std::vector<LoggedRequest> FakeHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mLog;
}

void FakeHttpServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(mMutex);
    mLog.clear();
}

bool FakeHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mMutex);
    // Counts the log as it stands, so ClearRequests starts this count again; mRepliesSent is not
    // reset by it.
    return mChanged.wait_for(lock, timeout, [&] { return mLog.size() >= count; });
}

void FakeHttpServer::ReleaseHeldReplies() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
    }
    mChanged.notify_all();
}

size_t FakeHttpServer::RepliesSent() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRepliesSent;
}

bool FakeHttpServer::WaitForRepliesSent(size_t count) const {
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, ZrTest::kHangLimit, [&] { return mRepliesSent >= count; });
}

void FakeHttpServer::Serve(const httplib::Request& request, httplib::Response& response) {
    LoggedRequest logged;
    logged.method = request.method;
    logged.path = request.path;
    size_t question = request.target.find('?');
    if (question != std::string::npos) logged.rawQuery = request.target.substr(question + 1);
    logged.body = request.body;
    // httplib has decoded the query and, for a form body, its fields.
    for (const auto& [key, value] : request.params) logged.fields[key] = value;
    std::optional<Reply> reply;
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Logged before any waiting, so a test can see a request arrive while its answer is still
        // held.
        mLog.push_back(logged);
        // Scripts go by RouteKey, handlers by path. With two replies scripted for /me, the third
        // request reaches the handler.
        auto script = mScripts.find(RouteKey(logged));
        if (script != mScripts.end() && !script->second.empty()) {
            reply = script->second.front();
            script->second.pop_front();
        } else if (auto route = mRoutes.find(logged.path); route != mRoutes.end()) {
            // Copied to run after the lock is released: mMutex is not recursive, and a handler
            // calling Requests or Script under it would deadlock.
            handler = route->second;
        }
    }
    mChanged.notify_all();
    if (!reply) reply = handler ? handler(logged) : JsonReply(404, R"({"result":"error","reason":"no such page"})");
    if (reply->heldUntilReleased) {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [&] { return mStopping || mReleased; });
    } else if (reply->neverAnswer || reply->delay.count() > 0) {
        std::unique_lock<std::mutex> lock(mMutex);
        auto until = reply->neverAnswer ? std::chrono::hours(1) : reply->delay;
        // Only a stop ends this wait early; another request's wake-up does not shorten a 200 ms
        // delay. The mutex is free while waiting, so other requests proceed.
        mChanged.wait_for(lock, until, [&] { return mStopping; });
    }
    Answer(*reply, response);
}

void FakeHttpServer::Answer(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    response.set_content(reply.body, reply.contentType);
}

} // namespace ZrFake
