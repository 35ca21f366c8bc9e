/*
 * Chooses the servers for a run, builds the platform parts that talk to them and hands the
 * application one table of pointers to those parts. An empty game server is the mark for offline:
 * resolving clears it, and construction stops on it. The table and its parts belong to the setup
 * object, so the destructor withdraws the table before they go.
 */
#include "platform/main/OnlineSetup.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "platform/store/SandboxStore.h"
#include "source/online/OnlineBuildConfig.h"

namespace Nuzo {

OnlineServers ResolveOnlineServers(const std::string& localServersUrl) {
    // The key and app id stay the build's even when local servers replace both URLs.
    OnlineServers servers{ZR_GAME_SERVER_URL, ZR_SOCIAL_SERVER_URL, ZR_GAME_API_KEY, ZR_SOCIAL_APP_ID};
    if (!localServersUrl.empty()) {
        std::string base = localServersUrl;
        while (!base.empty() && base.back() == '/') base.pop_back();
        // With its final slashes gone, "host//" becomes "host/lmx/mobile/", with one slash at the
        // join.
        servers.gameServer = base + "/lmx/mobile/";
        servers.socialServer = base + "/";
    }
    // Without a social server the whole online mode is off, not just the login.
    if (servers.socialServer.empty()) servers.gameServer.clear();
    return servers;
}

OnlineSetup::OnlineSetup(const OnlineServers& servers, const std::string& documentsDir) {
    if (servers.gameServer.empty()) return;
    // The login page opens where the platform opens web pages, the system
    // browser, and its answer comes back to this run over loopback.
    mSocial = std::make_unique<HttpSocialClient>(
        mTransport, servers.socialServer, servers.appId, [](const std::string& url) { return OpenURL(url); },
        HttpSocialClient::Clock{}, HttpSocialClient::LoginReturn::Loopback);
    mSocial->SetOpenerFailedLate([](const std::string& url) { return OpenedURLFailedLate(url); });
    mSession = std::make_unique<SessionFile>(documentsDir + "social_session");
    mReachability = std::make_unique<NetlinkReachability>(servers.gameServer);
    mPlatform.transport = &mTransport;
    mPlatform.reachability = mReachability.get();
    mPlatform.social = mSocial.get();
    mPlatform.session = mSession.get();
    mPlatform.gameServer = servers.gameServer;
    mPlatform.apiKey = servers.apiKey;
    mPlatform.appId = servers.appId;
#if ZR_SANDBOX_STORE
    // Purchases complete on this machine; the local game server accepts
    // their receipts.
    mStore = std::make_unique<SandboxStore>(documentsDir + "sandbox_store");
    mPlatform.store = mStore.get();
#endif
    // Comes last, so the application never sees a half-filled table.
    SetOnlinePlatform(&mPlatform);
}

OnlineSetup::~OnlineSetup() {
    // A table installed since by someone else is left in place.
    if (GetOnlinePlatform() == &mPlatform) SetOnlinePlatform(nullptr);
}

} // namespace Nuzo
