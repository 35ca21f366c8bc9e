#pragma once
// Codes, results and errors shared by every request to the game server and
// the social network, and the receiver of their results.

#include <string>

namespace Nuzo {

enum NetworkOperationCode {
    NETOP_FETCH_USERS = 0,
    NETOP_FETCH_SCORES = 1,
    NETOP_FETCH_SCRAPBOOK = 2,
    NETOP_FETCH_CONFIG = 3,
    NETOP_FETCH_PICTURE = 4,
    NETOP_POST_SCORE = 5,
    NETOP_POST_STATS = 6,
    NETOP_ACTIVATE_BOOSTS = 7,
    NETOP_FETCH_COIN_PRODUCTS = 9,
    NETOP_FETCH_COIN_INFOS = 10,
    NETOP_CREATE_AUDIT_TRAIL = 11,
    NETOP_POST_KONTAGENT_STATS = 12,
    NETOP_FETCH_COIN_TOTAL = 13,
    NETOP_FETCH_STORED_RARE_GEM_OFFER = 14,
    NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY = 15,
};

enum NetworkOperationResult {
    NETOP_RESULT_SUCCESS = 0,
    NETOP_RESULT_CANCELED = 1,
    NETOP_RESULT_FAILED = 2,
    NETOP_RESULT_UPGRADE = 3,   // the server demands a client update
};

// Reply format of a request: JSON handled by the base, or handled by the
// request class itself.
enum NetworkResponseFormat { NETOP_FORMAT_CUSTOM = 0, NETOP_FORMAT_JSON = 2 };

inline constexpr const char* NetworkOperationErrorDomain = "NetworkOperation error";

struct NetworkError {
    std::string domain = NetworkOperationErrorDomain;
    int code = 0;
    std::string description;   // "<class> failed", or the transport's text
    std::string reason;        // empty when none
};

class NetworkOperation;

class NetworkOperationListener {
public:
    virtual ~NetworkOperationListener() = default;
    // Called exactly once per started request; error is null unless it failed.
    virtual void networkOperationResult(NetworkOperation* operation, NetworkOperationResult result,
                                        const NetworkError* error) = 0;
};

} // namespace Nuzo
