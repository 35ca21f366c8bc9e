/*
 * Forwards each request over a fresh client and copies back the status, the body and a few
 * headers. The listening thread starts in Start and is joined in Stop, which the destructor calls
 * too.
 */
#include "tests/platform/main/LoopbackProxy.h"

#include <httplib.h>

#include <chrono>

namespace ZrTest {

void PassOn(const std::string& upstream, const httplib::Request& request, httplib::Response& response) {
    httplib::Client client(upstream);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    for (const char* name : {"Content-Type", "Authorization", "Accept"}) {
        if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
    }
    // The target still holds the query as it was sent, so parameters reach the servers without
    // being decoded and encoded again.
    httplib::Result result = request.method == "POST"
                                 ? client.Post(request.target, headers, request.body,
                                               request.get_header_value("Content-Type"))
                                 : client.Get(request.target, headers);
    if (!result) {
        response.status = 502;
        return;
    }
    response.status = result->status;
    for (const auto& [name, value] : result->headers) {
        if (name == "Location" || name == "Set-Cookie") response.set_header(name, value);
    }
    response.set_content(result->body, result->get_header_value("Content-Type"));
}

LoopbackProxyServer::LoopbackProxyServer(Handler handler) : mServer(std::make_unique<httplib::Server>()) {
    mServer->Get(".*", handler);
    mServer->Post(".*", handler);
    mServer->set_keep_alive_max_count(1);
}

LoopbackProxyServer::~LoopbackProxyServer() { Stop(); }

bool LoopbackProxyServer::Start() {
    mPort = mServer->bind_to_any_port("127.0.0.1");
    if (mPort <= 0) return false;
    // Listening blocks, so it needs its own thread. The wait below makes sure the server is
    // running before Start returns, so that requests, or an immediate Stop, find it ready.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LoopbackProxyServer::Stop() {
    mServer->stop();
    // The check lets Stop run twice, or without a successful Start.
    if (mThread.joinable()) mThread.join();
}

std::string LoopbackProxyServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(mPort); }

} // namespace ZrTest
