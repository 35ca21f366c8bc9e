/*
 * Turns a launch URL into a rare-gem offer, holds at most one, and hands it out on request.
 * HandleOpenURLRequest() cuts the URL down to its payload, ParseJSON() checks it, and
 * SetRareGemOffer() stores it for GetRareGemOffer(). Offers can also be set directly, without a
 * URL. The action text tells whether an offer is held, and the gem number and success flag whether
 * it is valid.
 */
#include "source/online/coins/ViralSharingManager.h"

#include "NetText/NetText.h"
#include "source/online/OnlineLog.h"
#include "source/online/json/JsonRead.h"
#include "source/online/results/ResultsState.h"

#include <cstring>

namespace Nuzo {

namespace {

// Only percent escapes are undone: a "+" stays a "+".
std::optional<std::string> UnescapePercent(const std::string& text) {
    std::string plusKept;
    plusKept.reserve(text.size());
    for (char c : text) {
        if (c == '+') {
            // Escaping the plus first makes the decoder give it back: "a+b%20c" becomes
            // "a%2Bb%20c" and then "a+b c".
            plusKept += "%2B";
        } else {
            plusKept += c;
        }
    }
    return PercentDecode(plusKept);
}

} // namespace

void ViralSharingManager::SetOnlineHooks(std::function<uint64_t()> loggedInUser,
                                         std::function<void()> consumeStoredOffer) {
    // Either hook may be empty; GetRareGemOffer() tests each before calling it.
    mLoggedInUser = std::move(loggedInUser);
    mConsumeStoredOffer = std::move(consumeStoredOffer);
}

// The rare gems are the boost list's entries after the boosts.
int ViralSharingManager::GemNumberOfName(const std::string& name) {
    for (int gem = kBoostCount; gem < static_cast<int>(kBoostIdents.size()); ++gem) {
        if (name == kBoostIdents[static_cast<size_t>(gem)]) return gem;
    }
    return -1;
}

std::string ViralSharingManager::GemNameOfNumber(int gem) {
    // The -1 stored for an unknown name ends here too, and the empty result is how
    // GetRareGemOffer() spots an invalid gem.
    if (gem < kBoostCount || gem >= static_cast<int>(kBoostIdents.size())) return {};
    return kBoostIdents[static_cast<size_t>(gem)];
}

bool ViralSharingManager::HandleOpenURLRequest(const char* url) {
    if (url == nullptr) return false;
    // Counting stops one past the limit, enough to tell 4096 characters (accepted) from more,
    // however long the text is.
    size_t length = strnlen(url, kMaxLaunchUrlLength + 1);
    if (length > kMaxLaunchUrlLength) {
        OnlineWarn("HandleOpenURLRequest", "launch URL too long, ignored");
        return false;
    }
    const char* slash = std::strchr(url, '/');
    if (slash == nullptr || slash[1] == '\0') return false;
    return ParseJSON(slash + 2);
}

bool ViralSharingManager::ParseJSON(const char* text) {
    if (text == nullptr) return false;
    std::optional<std::string> unescaped = UnescapePercent(text);
    if (!unescaped) return false;
    std::optional<Json> offer = ParseJson(*unescaped);
    if (!offer || !offer->is_object()) return false;
    const Json* action = JsonMember(*offer, "action");
    const Json* gem = JsonMember(*offer, "rare_gem");
    const Json* user = JsonMember(*offer, "user_id");
    const Json* success = JsonMember(*offer, "success");
    if (action == nullptr || gem == nullptr || user == nullptr || success == nullptr) {
        OnlineWarn("ParseJSON", "VIRAL JSON ERROR");
        return false;
    }
    if (JsonText(action) != "rare_gem") return false;
    // A null or unknown gem does not reject the offer. It is stored with gem -1, so
    // GetRareGemOffer() answers 1 and not 0.
    std::string gemName = gem->is_null() ? "NONE" : JsonText(gem, "NONE");
    bool succeeded = JsonBool(success);
    OnlineLog("ParseJSON", "VIRALSHARE POSTLAUNCH : type=" + gemName + " : success=" + (succeeded ? "TRUE" : "FALSE"));
    // An unreadable user id becomes kNoUser, not 0, because 0 is what the login hook gives when
    // nobody is logged in and the two would match.
    SetRareGemOffer(JsonUInt64(user, kNoUser), gemName, succeeded, true);
    return true;
}

void ViralSharingManager::SetRareGemOffer(uint64_t userId, const std::string& gemName, bool succeeded,
                                          bool fromLaunchLink) {
    // A new offer replaces the one held, even when the new one did not succeed.
    mOfferAction = "rare_gem";
    mOfferGem = GemNumberOfName(gemName);
    mOfferUserId = userId;
    mOfferSucceeded = succeeded;
    mOfferFromLaunchLink = fromLaunchLink;
    OnlineLog("SetRareGemOffer", "RG SHARE : " + mOfferAction + ":" + std::to_string(mOfferGem) + ":" +
                                     (succeeded ? "SUCCESS" : "FAILED"));
}

int ViralSharingManager::GetRareGemOffer(int& gem, bool consume) {
    if (mOfferAction != "rare_gem") return 0;
    if (!GemNameOfNumber(mOfferGem).empty() && mOfferSucceeded) {
        gem = mOfferGem;
        if (consume) {
            // Taking a launch link's offer also uses up the one stored on the server, but only if
            // it names the logged-in player. Ownership is worked out before ClearOffer() resets
            // the user id.
            bool mine = mLoggedInUser && mOfferUserId == mLoggedInUser();
            if (mOfferFromLaunchLink && mine && mConsumeStoredOffer) mConsumeStoredOffer();
            ClearOffer();
        }
        return 2;
    }
    // Consuming takes a failed offer away as well, so it is answered with 1 once and with 0
    // afterwards. The caller's gem stays untouched.
    if (consume) ClearOffer();
    return 1;
}

void ViralSharingManager::ClearRareGemUsedInGame() {
    mRareGemUsedInGame = 0;
    mRID = "NONE";
}

void ViralSharingManager::ClearOffer() {
    // This value alone makes GetRareGemOffer() answer 0.
    mOfferAction = "NONE";
    mOfferGem = -1;
    mOfferUserId = kNoUser;
    mOfferSucceeded = false;
    mOfferFromLaunchLink = false;
}

} // namespace Nuzo
