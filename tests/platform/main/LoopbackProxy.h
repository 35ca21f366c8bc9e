#pragma once
// What the test proxies in front of the local servers share: a loopback
// server that hands every request to the proxy, and a request passed on to
// the servers as it came, with their answer taken back.

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace ZrTest {

// Passes the request on to the upstream servers ("http://127.0.0.1:<port>")
// and puts their answer in response; 502 when they cannot be reached.
void PassOn(const std::string& upstream, const httplib::Request& request, httplib::Response& response);

// Serves every GET and POST on 127.0.0.1, on a port the system picks, with
// one handler, each on the server's workers. One request per connection: a
// kept-alive connection would hold a worker, and the stop, until its idle
// time-out.
class LoopbackProxyServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackProxyServer(Handler handler);
    ~LoopbackProxyServer();
    LoopbackProxyServer(const LoopbackProxyServer&) = delete;
    LoopbackProxyServer& operator=(const LoopbackProxyServer&) = delete;

    bool Start();
    // Stops serving once the requests under way have been answered.
    void Stop();
    std::string BaseUrl() const;

private:
    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = 0;
};

} // namespace ZrTest
