#pragma once
// What every request needs to reach the game server: the transport, the
// server's base URL, the client version and the player's social-network
// session. The online service owns one and hands it to each request.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Nuzo {

class HttpTransport;
class SocialClient;

struct SessionCredentials {
    std::string accessToken;   // empty: no session
    int64_t expiry = 0;        // seconds since 1970
};

struct GameServerContext {
    HttpTransport* transport = nullptr;
    std::string server;        // base URL, such as "https://host/lmx/mobile/"
    int clientVersion = 0;
    // The whole exchange of one request must end within this time.
    std::chrono::milliseconds timeout{10000};
    // The session the social-network client holds now.
    std::function<SessionCredentials()> credentials;
    // The social-network client, for the requests sent through it; none:
    // they cannot start.
    SocialClient* social = nullptr;
};

} // namespace Nuzo
