#pragma once
// The platform's parts of the online mode, which the program installs
// before the application starts: the HTTP transport, the social-network
// client with the file that keeps its session, and where the servers are.
// Without an installation, or without a game server, the online service is
// made offline: it never connects.

#include <string>

namespace Nuzo {

class HttpTransport;
class PlatformStore;
class SessionPreferences;
class SocialClient;

struct OnlinePlatform {
    HttpTransport* transport = nullptr;
    SocialClient* social = nullptr;
    SessionPreferences* session = nullptr;
    PlatformStore* store = nullptr;   // none: the coin store is unavailable
    std::string gameServer;   // base URL; empty: offline
    std::string apiKey;
    std::string appId;
};

// Not owned; the installer keeps it alive until the application is gone
// (nullptr uninstalls).
void SetOnlinePlatform(const OnlinePlatform* platform);
const OnlinePlatform* GetOnlinePlatform();

// Moves the online requests, a login page's answer and the store's reports
// on; the application calls it every update step.
void PumpOnlineTransport();

} // namespace Nuzo
