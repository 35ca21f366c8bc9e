#pragma once
// Receivers of the online service's events. Every event has an empty
// default, so a receiver answers only what it cares about; coinBalanceChanged
// is the one every boost receiver must answer.

#include <string>

namespace Nuzo {

// The online service's status.
enum FacebookStatus { FB_OFFLINE = 0, FB_UPDATING = 1, FB_NET_ERROR = 2, FB_NO_INTERNET = 3, FB_SYNCHRONIZED = 4 };

// Where the server stands on the boosts of the last boosted game.
enum BoostValidation {
    BOOSTS_LOCAL = 0,
    BOOSTS_PENDING = 1,
    BOOSTS_DECLINED = 2,
    BOOSTS_ERRED = 3,
    BOOSTS_VALIDATED = 4,
};

class FacebookListener {
public:
    virtual ~FacebookListener() = default;
    virtual void facebookStatus(FacebookStatus) {}
    virtual void facebookConnected(bool) {}
    virtual void facebookLoginCanceled() {}
    virtual void facebookLoginError() {}
    virtual void facebookError(const std::wstring&) {}
    virtual void facebookLeaderboardUpdate(int) {}
    virtual void facebookScrapbookUpdate() {}
    virtual void facebookServerDataUpdate() {}
    virtual void facebookStreamDialogFinished(const bool&) {}
    virtual void CriticalConnectionError() {}
};

class BoostListener {
public:
    virtual ~BoostListener() = default;
    virtual void boostShoppeOpened(bool) {}
    virtual void boostShoppeMessageChanged(const std::wstring&) {}
    virtual void boostValidationChanged(BoostValidation) {}
    virtual void boostMenuChanged() {}
    virtual void coinBalanceChanged(int balance) = 0;
};

} // namespace Nuzo
