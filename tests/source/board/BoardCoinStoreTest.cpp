// The coin store's outcomes as the board tells them: only a failed or a
// declined validation of a coin purchase opens a sheet over the game, and a
// declined one names the same support address as every other screen.

#include "source/interface/MakerAddresses.h"
#include "tests/source/board/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(BoardCoinStoreTest, OnlyFailedAndDeclinedValidationsOpenASheet) {
    struct Case {
        int status;
        const wchar_t* opening; // empty: no sheet
    };
    const Case cases[] = {
        {5, L"A connection error has occurred. Please return to the leaderboard screen"},
        {6, L"We are unable to validate your Coin purchase. Please contact Quokka customer service at "},
        {0, L""}, {1, L""}, {2, L""}, {3, L""}, {4, L""}, {7, L""}, {-1, L""},
    };
    const std::string support = Nuzo::kSupportAddress;
    const std::wstring declinedEnd = L" at " + std::wstring(support.begin(), support.end()) + L".";
    for (const Case& c : cases) {
        ZrTest::BoardUnderTest t;
        t.board.coinStoreStatus(c.status);
        const std::wstring opening = c.opening;
        if (opening.empty()) {
            EXPECT_TRUE(t.services.mTips.empty()) << "status " << c.status;
            continue;
        }
        ASSERT_EQ(t.services.mTips.size(), 1u) << "status " << c.status;
        EXPECT_EQ(t.services.mTips[0].dialogId, 46);
        const std::wstring& body = t.services.mTips[0].body;
        EXPECT_EQ(body.rfind(opening, 0), 0u) << "status " << c.status;
        if (c.status == 6) {
            EXPECT_EQ(body.substr(body.size() - std::min(body.size(), declinedEnd.size())), declinedEnd);
        }
    }
}

} // namespace
