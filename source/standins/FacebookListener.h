#pragma once
// Receiver of the online service's events. Every event has an empty default,
// so a listener answers only what it cares about.
// Offline stand-in: the online service replaces this header with its own.

namespace Nuzo {

// The online service's status.
enum FacebookStatus { FB_OFFLINE = 0, FB_UPDATING = 1, FB_NET_ERROR = 2, FB_NO_INTERNET = 3, FB_SYNCHRONIZED = 4 };

class FacebookListener {
public:
    virtual ~FacebookListener() = default;
    virtual void facebookConnected(bool) {}
    virtual void facebookStatus(FacebookStatus) {}
    virtual void facebookLeaderboardUpdate(int) {}
};

} // namespace Nuzo
