#pragma once
// The one rare-gem share offer the game holds, from a launch URL or from the
// offer the game server stored for the player, and two values of the last
// one-minute game: the rare gem it used (the score report sends it) and the
// share id the server gave back (the share post puts it in its link).
//
// Launch URLs come from outside: any web page can open one. They are read
// with the tolerant JSON readers and a length limit; a malformed or hostile
// one changes nothing.

#include <cstdint>
#include <functional>
#include <string>

namespace Nuzo {

class ViralSharingManager {
public:
    static constexpr uint64_t kNoUser = ~uint64_t{0};
    // Longer launch URLs are refused unread.
    static constexpr size_t kMaxLaunchUrlLength = 4096;

    ViralSharingManager() = default;

    // The logged-in player's id (0 when none) and the request of the stored
    // offer with its reply ignored; the online service supplies both.
    void SetOnlineHooks(std::function<uint64_t()> loggedInUser, std::function<void()> consumeStoredOffer);

    // Takes an offer from the text after the first "//"; true when it carried one.
    bool HandleOpenURLRequest(const char* url);
    // Reads an offer from percent-escaped JSON text.
    bool ParseJSON(const char* text);
    void SetRareGemOffer(uint64_t userId, const std::string& gemName, bool succeeded, bool fromLaunchLink);
    // 0 no offer, 1 an offer without a valid gem or without success, 2 a
    // valid offer (gem written). consume takes the offer away.
    int GetRareGemOffer(int& gem, bool consume);

    void SetRareGemUsedInGame(int gem) { mRareGemUsedInGame = gem; }
    int GetRareGemUsedInGame() const { return mRareGemUsedInGame; }
    void ClearRareGemUsedInGame();
    void SetRID(const std::string& rid) { mRID = rid; }
    const std::string& GetRID() const { return mRID; }

    // The rare gem's number of its name: 5, 6, 7, else -1.
    static int GemNumberOfName(const std::string& name);
    // The name of a rare gem's number, empty for any other number.
    static std::string GemNameOfNumber(int gem);

    uint64_t OfferUserId() const { return mOfferUserId; }
    bool OfferFromLaunchLink() const { return mOfferFromLaunchLink; }

private:
    void ClearOffer();

    std::string mOfferAction = "NONE";
    int mOfferGem = -1;
    uint64_t mOfferUserId = kNoUser;
    bool mOfferSucceeded = false;
    bool mOfferFromLaunchLink = false;
    int mRareGemUsedInGame = 0;
    std::string mRID = "NONE";
    std::function<uint64_t()> mLoggedInUser;
    std::function<void()> mConsumeStoredOffer;
};

} // namespace Nuzo
