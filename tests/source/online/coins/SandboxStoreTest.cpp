// The developer builds' store: purchases complete locally with receipts the
// local game server reads, and unfinished purchases survive a restart.
#include "platform/store/SandboxReceipt.h"
#include "platform/store/SandboxStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Nuzo;

namespace {

class Recorder : public StoreTransactionObserver {
public:
    void updatedTransactions(const std::vector<StoreTransaction>& transactions) override {
        seen.insert(seen.end(), transactions.begin(), transactions.end());
    }
    std::vector<StoreTransaction> seen;
};

const std::string kProduct = "com.quokka.dududuziz2.coins.2500";

TEST(SandboxStoreTest, PurchaseGoesPurchasingThenPurchasedWithAReadableReceipt) {
    SandboxStore store("");
    Recorder recorder;
    store.AddTransactionObserver(&recorder);
    store.AddPayment(kProduct);
    store.Pump();
    store.Pump();
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].state, StoreTransactionState::Purchasing);
    const StoreTransaction& done = recorder.seen[1];
    ASSERT_EQ(done.state, StoreTransactionState::Purchased);
    std::optional<SandboxReceipt> receipt = ReadSandboxReceipt(done.receipt);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->transactionIdentifier, done.identifier);
    EXPECT_EQ(CoinsOfProduct(receipt->productIdentifier), 2500);
    EXPECT_EQ(SandboxCoinProduct(kProduct)->localizedDescription, "2,500 Coins");
}

TEST(SandboxStoreTest, UnfinishedPurchaseIsReportedAgainAfterARestart) {
    ZrTest::TempDir dir;
    const std::string queue = dir / "sandbox_store";
    std::string id;
    {
        SandboxStore store(queue);
        Recorder recorder;
        store.AddTransactionObserver(&recorder);
        store.AddPayment(kProduct);
        store.Pump();
        store.Pump();
        id = recorder.seen.back().identifier;
    }
    SandboxStore restarted(queue);
    Recorder recorder;
    restarted.AddTransactionObserver(&recorder);
    restarted.Pump();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].identifier, id);
    restarted.FinishTransaction(recorder.seen[0]);
    EXPECT_EQ(SandboxStore(queue).TransactionCount(), 0);
}

TEST(SandboxStoreTest, ReceiptReaderRefusesWhatIsNoSandboxReceipt) {
    for (const std::string& bytes : {std::string(""), std::string("[]"), std::string("{\"store\":\"other\"}"),
                                     std::string("{\"store\":\"sandbox\",\"transaction_id\":\"\",\"product_id\":\"p\","
                                                 "\"purchase_date_ms\":1}"),
                                     std::string(5000, '{')}) {
        EXPECT_FALSE(ReadSandboxReceipt(bytes)) << bytes.substr(0, 40);
    }
    for (const char* id : {"com.quokka.dududuziz2.coins.", "com.quokka.dududuziz2.coins.5x", "other.550",
                                  "com.quokka.dududuziz2.coins.-5"}) {
        EXPECT_FALSE(CoinsOfProduct(id)) << id;
    }
}

} // namespace
