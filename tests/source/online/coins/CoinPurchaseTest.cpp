// Buying coins end to end: the scripted platform store, the coin store, the
// online service and the local game server validating sandbox receipts.
#include "platform/social/HttpSocialClient.h"
#include "platform/store/SandboxStore.h"
#include "platform/store/ScriptedStore.h"
#include "source/online/coins/UnavailableStore.h"
#include "NetText/NetText.h"
#include "source/online/cache/TurboCacheFile.h"
#include "source/online/coins/CoinStoreImpl.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/online/OnlineTestSupport.h"

#include <filesystem>

using namespace Nuzo;

namespace {

// Runs coin purchases through the real CoinStoreImpl and FacebookImpl, between a scripted platform
// store and a local game server. A delivered transaction is saved to the cache file, finished in
// the store, sent to the server for validation and then credited. The tests interrupt that path at
// different points and check the listener's statuses, the file on disk, the store's queue and the
// server's balance. The rule throughout is that a paid receipt is neither lost nor credited twice.
// The last tests use CoinStoreImpl alone, without a service.
constexpr uint64_t kPlayer = 1001;
// What the local server gives a newly registered player; expected balances are this plus the coins
// credited.
constexpr int kStartCoins = 500;
const std::string kProduct550 = "com.quokka.dududuziz2.coins.550";

// Carries no receipt, so it suits only the states in which nothing has been paid.
StoreTransaction Unpaid(const std::string& id, StoreTransactionState state, int errorCode = 0) {
    StoreTransaction t;
    t.identifier = id;
    t.productIdentifier = kProduct550;
    t.state = state;
    t.errorCode = errorCode;
    return t;
}

// Keeps the notifications in order of arrival, so a test can compare the whole sequence and notice
// an extra or repeated one.
class CoinStoreRecorder : public CoinStoreListener {
public:
    void coinStoreStatus(CoinStoreStatus status) override { statuses.push_back(status); }
    void buyCoinResult(const int& coins) override { bought.push_back(coins); }
    std::vector<int> statuses, bought;
};

class CoinPurchaseTest : public ZrTest::LoggedOnlineTest {
protected:
    void SetUp() override {
        LoggedOnlineTest::SetUp();
        // The session set below carries this same token, which is how the server knows the
        // requests come from kPlayer.
        mServer.World().RegisterToken(ZrTest::kTestToken, kPlayer);
        ASSERT_TRUE(mServer.Start());
        mSocial = std::make_unique<HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", "10000000001", nullptr);
        mSocial->setSession(ZrTest::kTestToken, ZrTest::kTestExpiry);
        // Added out of price order on purpose, so that the product list shows whether it is
        // sorted.
        for (int coins : {1200, 100, 550}) {
            mStore.AddProduct(*SandboxCoinProduct("com.quokka.dududuziz2.coins." + std::to_string(coins)));
        }
        mCoinStore.AddCoinStoreListener(&mRecorder);
        // Comes last because the setup takes the address of mSocial and the URL of the running
        // server.
        StartService();
    }
    void TearDown() override {
        // The service was given a pointer to mCoinStore, which is declared after it and would
        // otherwise be destroyed first.
        mService.reset();
        LoggedOnlineTest::TearDown();
    }
    // Can be called again to imitate a restart: the cache path is the same, so the new service
    // finds what the previous one saved. SetService then replaces the connection's pointer to the
    // old service.
    void StartService() {
        OnlineServiceSetup setup;
        setup.transport = &mTransport;
        setup.reachability = &mReachability;
        setup.social = mSocial.get();
        setup.connection = &mConnection;
        setup.cachePath = CachePath();
        setup.server = mServer.GameServerUrl();
        setup.timeout = ZrTest::kHangLimit;
        setup.coinStore = &mCoinStore;
        mService = std::make_unique<FacebookImpl>(setup);
        mService->Cache().loginWithUserId(kPlayer);
        mService->SetUserID(kPlayer);
        mConnection.SetService(mService.get());
    }
    std::string CachePath() { return mLogDir / "turbo_cache"; }
    // Pumps the store and the transport until the service rests.
    bool Settle() {
        // The store is pumped inside the condition, because a delivered transaction may start new
        // requests. The service rests only when nothing is running and nothing is waiting to run.
        return PumpUntil([&] {
            mStore.Pump();
            return mService->OperationsInFlight() == 0 && mService->RequestedOps() == 0;
        });
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void Buy(const StoreTransaction& purchased) {
        mStore.Deliver(purchased);
        ASSERT_TRUE(Settle());
    }
    int ServerCoins() { return mServer.World().Player(kPlayer)->coins; }
    // Counts the requests that reached the server during the whole test, so tests that look at a
    // single step compare the count before and after it.
    size_t Validations() {
        auto actions = mServer.ActionsReceived();
        return static_cast<size_t>(std::count(actions.begin(), actions.end(), "validate_receipt"));
    }
    std::shared_ptr<Transaction> Saved(size_t index = 0) { return mService->Cache().mSavedTransactions.at(index); }

    ZrFake::FakeOnlineServer mServer{"test-secret"};
    std::unique_ptr<HttpSocialClient> mSocial;
    ConnectionManager mConnection{nullptr};
    ScriptedStore mStore;
    std::unique_ptr<FacebookImpl> mService;
    // The service is looked up at each call, not stored, so the coin store follows mService
    // through a reset and a restart.
    CoinStoreImpl mCoinStore{mStore, [this] { return mService.get(); }};
    CoinStoreRecorder mRecorder;
};

TEST_F(CoinPurchaseTest, RefreshListsTheStoreProductsByPriceAndOpensTheStore) {
    mService->refresh();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(mCoinStore.GetProductCount(), 3);
    std::wstring desc, price;
    ASSERT_TRUE(mCoinStore.GetProductInfo(0, desc, price));
    EXPECT_EQ(desc, L"100 Coins");
    EXPECT_EQ(price, L"$0.99");
    // Sorted by price, the products are 100, 550 and 1200 coins, so index 2 is the largest.
    // Indexes -1 and 3 lie just outside the list on either side.
    EXPECT_EQ(mCoinStore.GetCoinAmount(2), 1200);
    EXPECT_FALSE(mCoinStore.GetProductInfo(-1, desc, price));
    EXPECT_FALSE(mCoinStore.GetProductInfo(3, desc, price));
    EXPECT_EQ(mRecorder.statuses, std::vector<int>{COIN_STORE_PRODUCTS_LOADED});
    EXPECT_TRUE(mCoinStore.CoinStoreAvailable());
}

TEST_F(CoinPurchaseTest, StoreThatKnowsNoProductFailsTheRefreshCritically) {
    mStore.FailProductRequests("no products");
    mService->refresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mRecorder.statuses, std::vector<int>{COIN_STORE_PRODUCT_INFO_FAILED});
    EXPECT_FALSE(mCoinStore.CoinStoreAvailable());
}

TEST_F(CoinPurchaseTest, PurchaseIsSavedBeforeItIsFinishedThenValidatedAndCredited) {
    mService->refresh();
    ASSERT_TRUE(Settle());
    // Drops the status from the refresh, so that the comparison below covers the purchase alone.
    mRecorder.statuses.clear();
    // Index 1 is the 550 product in price order. The call only places a payment; the outcome comes
    // later, as a transaction from the store.
    mCoinStore.MakePurchase(1);
    EXPECT_EQ(mStore.Payments(), std::vector<std::string>{kProduct550});

    bool savedWhenFinished = false;
    // Reads the cache file at the very moment the store is told to finish. A finished transaction
    // leaves the store's queue, so if the receipt were not on disk by then, a crash would lose a
    // paid purchase.
    mStore.OnFinish([&](const StoreTransaction& t) {
        std::unique_ptr<TurboCache> onDisk = LoadTurboCache(CachePath()).cache;
        savedWhenFinished = onDisk->mSavedTransactions.size() == 1 &&
                            onDisk->mSavedTransactions[0]->mOrderID == t.identifier &&
                            onDisk->mSavedTransactions[0]->mReceiptBlob == t.receipt;
    });
    // A payment still in progress gives the listener no status, so the list below starts with
    // COIN_STORE_PURCHASED.
    mStore.Deliver(Unpaid("tx-1", StoreTransactionState::Purchasing));
    Buy(PurchasedSandboxTransaction("tx-1", kProduct550, 1000));

    EXPECT_TRUE(savedWhenFinished);
    EXPECT_EQ(mStore.Finished(), std::vector<std::string>{"tx-1"});
    EXPECT_EQ(mStore.TransactionCount(), 0);
    EXPECT_EQ(mRecorder.statuses, (std::vector<int>{COIN_STORE_PURCHASED, COIN_STORE_PURCHASE_VALIDATED}));
    EXPECT_EQ(mRecorder.bought, std::vector<int>{550});
    EXPECT_EQ(ServerCoins(), kStartCoins + 550);
    EXPECT_EQ(mService->getCoinBalance(), kStartCoins + 550);
    // Validated, the receipt leaves the cache and its file at once: the next
    // start sends it no more.
    EXPECT_TRUE(mService->Cache().mSavedTransactions.empty());
    EXPECT_TRUE(LoadTurboCache(CachePath()).cache->mSavedTransactions.empty());
}

TEST_F(CoinPurchaseTest, ReceiptReachesTheServerWithItsPlusAndSlashIntact) {
    // A receipt whose Base64 text holds "+" and "/".
    StoreTransaction purchased;
    bool found = false;
    for (std::string id = "tx~~~~~~??????"; !found && id.size() < 30; id.insert(0, "-")) {
        purchased = PurchasedSandboxTransaction(id, kProduct550, 1000);
        const std::string text = Base64Encode(purchased.receipt);
        found = text.find('+') != std::string::npos && text.find('/') != std::string::npos;
    }
    ASSERT_TRUE(found);
    Buy(purchased);
    EXPECT_EQ(mRecorder.statuses.back(), COIN_STORE_PURCHASE_VALIDATED);
    // In form data a bare "+" is read as a blank, so a receipt sent without escaping would arrive
    // changed. Comparing the decoded bytes shows that it did not.
    for (const ZrFake::LoggedRequest& r : mServer.Requests()) {
        if (r.Field("action") != "validate_receipt") continue;
        EXPECT_EQ(Base64Decode(r.Field("receipt")), purchased.receipt);
    }
}

// The coins a validation says were bought reach the store's screens within
// the coin figures, whatever the answer holds.
TEST_F(CoinPurchaseTest, TheCoinsBoughtOfAValidationAreTakenWithinTheCoinFigures) {
    // 3000000000 is too large for an int, and 1099511627776 is 2 to the 40th, whose low 32 bits
    // are all zero: cutting it down to an int would report 0 coins instead of the upper bound.
    struct Case {
        const char* answered;
        int bought;
    } cases[] = {{"550", 550}, {"-5", 0}, {"3000000000", kMaxCoinFigure}, {"1099511627776", kMaxCoinFigure}};
    int transaction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        mServer.Script("action=validate_receipt",
                       ZrFake::JsonReply(200, std::string(R"({"result":"success","coins":1000,"coins_bought":)") +
                                                  c.answered + "}"));
        // Each case needs its own transaction id, since a repeated one is taken as already saved
        // and is not validated again.
        Buy(PurchasedSandboxTransaction("tx-bought-" + std::to_string(++transaction), kProduct550, 1000));
        ASSERT_FALSE(mRecorder.bought.empty());
        EXPECT_EQ(mRecorder.bought.back(), c.bought);
    }
}

// What a declined receipt must lead to: the status the listener gets, and whether the receipt is
// kept for another try.
struct DeclineCase {
    int errorCode;
    int status;
    bool keptAsFailed;   // else done with: gone from the cache and its file
};

TEST_F(CoinPurchaseTest, DeclinedReceiptsGiveTheirStatusAndOnlyGeneralFailuresAreSentAgain) {
    for (const DeclineCase& c : {DeclineCase{104, COIN_STORE_VALIDATION_DECLINED, false},
                                 DeclineCase{105, COIN_STORE_VALIDATION_FAILED, true}}) {
        SCOPED_TRACE(c.errorCode);
        // Removes what the previous case left, so that Saved() and the refresh see only this
        // case's receipt.
        mService->Cache().mSavedTransactions.clear();
        mRecorder.statuses.clear();
        mServer.Script("action=validate_receipt",
                       ZrFake::JsonReply(200, "{\"result\":\"declined\",\"error_code\":" + std::to_string(c.errorCode) + "}"));
        const std::string id = "tx-" + std::to_string(c.errorCode);
        Buy(PurchasedSandboxTransaction(id, kProduct550, 1000));
        EXPECT_EQ(mRecorder.statuses, (std::vector<int>{COIN_STORE_PURCHASED, c.status}));
        // The server's ruling is on disk at once.
        std::vector<std::shared_ptr<Transaction>> onDisk = LoadTurboCache(CachePath()).cache->mSavedTransactions;
        if (c.keptAsFailed) {
            EXPECT_EQ(Saved()->miProcessState, TRANSACTION_FAILED);
            ASSERT_EQ(onDisk.size(), 1u);
            EXPECT_EQ(onDisk[0]->miProcessState, TRANSACTION_FAILED);
        } else {
            EXPECT_TRUE(mService->Cache().mSavedTransactions.empty());
            EXPECT_TRUE(onDisk.empty());
        }

        const size_t before = Validations();
        mService->refresh();
        ASSERT_TRUE(Settle());
        // The receipt declined with 104 is gone, so the refresh sends nothing. The one declined
        // with 105 is sent once more, and as the scripted answer is used up, the server now rules
        // on it itself.
        EXPECT_EQ(Validations() - before, c.errorCode == 104 ? 0u : 1u);
    }
    // Only the second try of the 105 receipt was credited: 500 + 550 = 1050.
    EXPECT_EQ(ServerCoins(), kStartCoins + 550);
}

TEST_F(CoinPurchaseTest, FailedValidationRequestKeepsTheReceiptForTheNextRefresh) {
    mServer.Script("action=validate_receipt", ZrFake::TextReply(500, "down"));
    Buy(PurchasedSandboxTransaction("tx-1", kProduct550, 1000));
    EXPECT_EQ(mRecorder.statuses, (std::vector<int>{COIN_STORE_PURCHASED, COIN_STORE_VALIDATION_FAILED}));
    // An error reply is no ruling on the receipt, so it stays as sent, neither failed nor
    // processed, and the next refresh sends it again.
    EXPECT_EQ(Saved()->miProcessState, TRANSACTION_SENT);
    EXPECT_EQ(ServerCoins(), kStartCoins);

    mService->refresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mRecorder.statuses.back(), COIN_STORE_PURCHASE_VALIDATED);
    EXPECT_EQ(ServerCoins(), kStartCoins + 550);
}

TEST_F(CoinPurchaseTest, SameTransactionTwiceCountsOnceAndSameDateTwiceCountsTwice) {
    StoreTransaction first = PurchasedSandboxTransaction("tx-1", kProduct550, 1000);
    Buy(first);
    // The store may deliver a transaction again. The repeat is finished, so it leaves the queue,
    // but it is neither announced nor validated a second time.
    Buy(first);
    // Transactions are told apart by id and not by date: tx-2 has the same date as tx-1 and counts
    // in full, which makes 2 x 550 = 1100 coins.
    Buy(PurchasedSandboxTransaction("tx-2", kProduct550, 1000));
    EXPECT_EQ(std::count(mRecorder.statuses.begin(), mRecorder.statuses.end(), COIN_STORE_PURCHASED), 2);
    EXPECT_EQ(Validations(), 2u);
    EXPECT_EQ(ServerCoins(), kStartCoins + 1100);
    EXPECT_EQ(mStore.TransactionCount(), 0);
}

TEST_F(CoinPurchaseTest, PurchaseSavedBeforeTheServiceEndedIsValidatedOnceAfterARestart) {
    mStore.Deliver(PurchasedSandboxTransaction("tx-1", kProduct550, 1000));
    // Only the store is pumped here, not the transport, so the receipt is saved while its
    // validation request stays behind.
    mStore.Pump();   // saved and finished; the validation never left
    EXPECT_EQ(mStore.Finished(), std::vector<std::string>{"tx-1"});
    mService.reset();

    StartService();
    mService->refresh();
    ASSERT_TRUE(Settle());
    // The second refresh shows that a receipt validated after the restart is not sent again.
    mService->refresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Validations(), 1u);
    EXPECT_EQ(ServerCoins(), kStartCoins + 550);
}

TEST_F(CoinPurchaseTest, UnsavablePurchaseStaysInTheStoreQueue) {
    // A directory now occupies the path of the file, so each save fails. The purchase must then
    // stay unfinished, because the store's queue holds the only lasting record of it.
    std::filesystem::create_directory(CachePath());   // the cache file cannot be written
    Buy(PurchasedSandboxTransaction("tx-1", kProduct550, 1000));
    EXPECT_TRUE(mStore.Finished().empty());
    EXPECT_EQ(mStore.TransactionCount(), 1);
}

TEST_F(CoinPurchaseTest, FailedAndCancelledPaymentsEndWithoutSavingAnything) {
    // The error code alone separates a cancelled payment from a failed one. Both are finished at
    // once, as there is no receipt to keep.
    mStore.Deliver(Unpaid("tx-c", StoreTransactionState::Failed, kStoreErrorPaymentCancelled));
    mStore.Deliver(Unpaid("tx-f", StoreTransactionState::Failed));
    mStore.Pump();
    EXPECT_EQ(mRecorder.statuses, (std::vector<int>{COIN_STORE_PURCHASE_CANCELLED, COIN_STORE_PURCHASE_FAILED}));
    EXPECT_EQ(mStore.Finished(), (std::vector<std::string>{"tx-c", "tx-f"}));
    EXPECT_TRUE(mService->Cache().mSavedTransactions.empty());
}

TEST(CoinStoreTest, ListenersRegisterOnceAndKeepTheirOrder) {
    ScriptedStore store;
    // Listeners can be registered and notified without any service, so a null one is enough.
    CoinStoreImpl coins(store, [] { return nullptr; });
    CoinStoreRecorder a, b;
    coins.AddCoinStoreListener(&a);
    coins.AddCoinStoreListener(&b);
    // Adding the same listener again has no effect: it gets the next status once, not twice.
    // Removing null is accepted too.
    coins.AddCoinStoreListener(&a);
    coins.RemoveCoinStoreListener(nullptr);
    coins.NetworkOperationResult(COIN_STORE_VALIDATION_FAILED);
    coins.FireBuyCoinResult(550);
    EXPECT_EQ(a.statuses, std::vector<int>{COIN_STORE_VALIDATION_FAILED});
    EXPECT_EQ(b.bought, std::vector<int>{550});
    coins.RemoveCoinStoreListener(&a);
    coins.NetworkOperationResult(COIN_STORE_PURCHASE_FAILED);
    EXPECT_EQ(a.statuses.size(), 1u);
    EXPECT_EQ(b.statuses.size(), 2u);
}

TEST(CoinStoreTest, CoinAmountIsTheNumberBeforeTheFirstBlank) {
    // Commas are skipped as digit grouping, and without a blank the whole text is read, so "1,000"
    // gives 1000. Text that does not start with a number gives 0, and so does a number too large
    // for an int.
    const std::pair<std::wstring, int> cases[] = {
        {L"2,500 Coins", 2500}, {L"500 Coins", 500}, {L"1,000", 1000}, {L"Coins 500", 0}, {L"", 0}, {L"99999999999 Coins", 0},
    };
    for (const auto& [description, coins] : cases) EXPECT_EQ(CoinAmountOfDescription(description), coins);
}

TEST(CoinStoreTest, StoreOfAMachineWithoutOneIsNeverAvailable) {
    UnavailableStore store;
    CoinStoreImpl coins(store, [] { return nullptr; });
    // Switching availability on must not override a platform store that cannot take payments.
    coins.SetCoinStoreAvailability(true);
    EXPECT_FALSE(coins.CoinStoreAvailable());
    EXPECT_FALSE(coins.CanMakePurchase());
}

} // namespace
