#pragma once
// The online mode's platform parts for one run of the program: the HTTP
// transport, the social-network client opening its login page in the
// system browser and taking the answer over loopback, the session file in
// the Documents folder, and in developer builds the sandbox store. Installed
// for the application while this object lives.

#include "platform/net/CurlHttpTransport.h"
#include "platform/social/HttpSocialClient.h"
#include "platform/social/SessionFile.h"
#include "source/online/coins/PlatformStore.h"
#include "source/online/OnlinePlatform.h"

#include <memory>
#include <string>

namespace Nuzo {

struct OnlineServers {
    std::string gameServer;   // empty: offline
    std::string socialServer;
    std::string apiKey;
    std::string appId;
};

// The servers of the --online-server value (the local servers' layout), or
// the build's configuration when the value is empty.
OnlineServers ResolveOnlineServers(const std::string& localServersUrl);

class OnlineSetup {
public:
    // Installs nothing when the servers are offline.
    OnlineSetup(const OnlineServers& servers, const std::string& documentsDir);
    ~OnlineSetup();
    OnlineSetup(const OnlineSetup&) = delete;
    OnlineSetup& operator=(const OnlineSetup&) = delete;

    bool Online() const { return mSocial != nullptr; }

private:
    CurlHttpTransport mTransport;
    std::unique_ptr<HttpSocialClient> mSocial;
    std::unique_ptr<SessionFile> mSession;
    std::unique_ptr<PlatformStore> mStore;   // none: the store is unavailable
    OnlinePlatform mPlatform;
};

} // namespace Nuzo
