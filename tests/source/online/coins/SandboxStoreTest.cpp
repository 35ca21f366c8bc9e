// The developer builds' store: purchases complete locally with receipts the
// local game server reads, and unfinished purchases survive a restart.
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "platform/store/SandboxStore.h"
#include "platform/store/SandboxQueueFile.h"
#include "platform/store/SandboxReceipt.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Nuzo;

namespace {

// Keeps what a store reports so a test can check the order of states after several Pump calls.
class Recorder : public StoreTransactionObserver {
public:
    void updatedTransactions(const std::vector<StoreTransaction>& transactions) override {
        // Batches are appended, not replaced, so seen is the whole history in order, even when one
        // recorder is attached to two stores in turn.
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
    // Two pumps carry the payment through both states. The exact count of two also rules out a
    // repeated report of the same purchase.
    store.Pump();
    store.Pump();
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].state, StoreTransactionState::Purchasing);
    const StoreTransaction& done = recorder.seen[1];
    ASSERT_EQ(done.state, StoreTransactionState::Purchased);
    // The receipt is parsed back and tied to its transaction by identifier. The ASSERT has to come
    // before the optional is dereferenced.
    std::optional<SandboxReceipt> receipt = ReadSandboxReceipt(done.receipt);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->transactionIdentifier, done.identifier);
    EXPECT_EQ(CoinsOfProduct(receipt->productIdentifier), 2500);
    EXPECT_EQ(SandboxCoinProduct(kProduct)->localizedDescription, "2,500 Coins");
}

// The first store goes away with its purchase unfinished, the second must report that purchase
// from the queue file, and the third must find the file empty once the purchase is finished.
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
        // The identifier is copied out because the recorder is destroyed with this block, along
        // with the store.
        id = recorder.seen.back().identifier;
    }
    SandboxStore restarted(queue);
    Recorder recorder;
    restarted.AddTransactionObserver(&recorder);
    restarted.Pump();
    // A purchase read from the file needs just one pump to be reported, and it keeps the
    // identifier it had before the restart.
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].identifier, id);
    // The finish must reach the file before this call returns: the next store opens the same path
    // while this one is still alive.
    restarted.FinishTransaction(recorder.seen[0]);
    SandboxStore again(queue);
    again.AddTransactionObserver(&recorder);
    // The store's own count is checked, since the shared recorder still holds the purchase
    // reported earlier.
    EXPECT_EQ(again.TransactionCount(), 0);
}

// A purchased transaction as the store keeps it.
StoreTransaction Purchase(const std::string& id) {
    StoreTransaction t;
    t.identifier = id;
    t.productIdentifier = kProduct;
    t.state = StoreTransactionState::Purchased;
    t.dateMs = 1700000000000;
    // The receipt repeats the transaction's own identifier, product and date, so an entry made
    // here passes the receipt check in the queue reader.
    t.receipt = WriteSandboxReceipt({id, kProduct, t.dateMs});
    return t;
}

// The queue file's text for these purchases.
std::string QueueText(const std::vector<StoreTransaction>& queue) {
    // The real writer produces the text, so the cases follow its format without a handwritten
    // copy. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    ZrTest::TempDir dir;
    EXPECT_TRUE(WriteSandboxQueue(dir / "q", queue));
    return dir.ReadFile("q");
}

TEST(SandboxQueueFileTest, EveryReadablePurchaseIsKeptAndADamagedFileGoesAside) {
    const std::string two = QueueText({Purchase("a"), Purchase("b")});
    const std::string one = QueueText({Purchase("a")});
    // Dropping the first and last characters of "[entry]" leaves the bare entry, ready to be
    // placed in other arrays. This counts on the writer putting nothing outside the brackets, such
    // as a final newline.
    const std::string entryA = one.substr(1, one.size() - 2); // without the brackets
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept; // identifiers read
        // True as soon as anything in the file is unreadable, even if other purchases in it were
        // kept.
        bool aside;
    };
    // The cuts are measured from real text: losing the last 20 characters of two purchases damages
    // only "b", so "a" is kept, while the first 30 characters end inside "a" and leave nothing.
    // The deeply nested entry would exhaust the stack of a parser that recurses per bracket, and
    // the purchase before it must still be read.
    const Case cases[] = {
        {"a whole queue", two, {"a", "b"}, false},
        {"an empty queue", "[]", {}, false},
        {"an entry whose id is a number", "[{\"id\":1}]", {}, true},
        {"a purchase beside entries of every other type",
         "[" + entryA + ",null,true,7,2.5,\"text\",[],{}]",
         {"a"},
         true},
        {"fields of the wrong types",
         "[{\"id\":\"c\",\"product\":5,\"receipt\":{},\"date\":\"today\"}," + entryA + "]",
         {"a"},
         true},
        {"a receipt that is no sandbox receipt",
         "[{\"id\":\"c\",\"product\":\"p\",\"receipt\":\"{}\",\"date\":1}]",
         {},
         true},
        {"an object", "{\"id\":\"a\"}", {}, true},
        {"null", "null", {}, true},
        {"a number", "12", {}, true},
        {"a string", "\"[]\"", {}, true},
        {"cut in the second purchase", two.substr(0, two.size() - 20), {"a"}, true},
        {"cut in the first purchase", two.substr(0, 30), {}, true},
        {"empty", "", {}, true},
        {"an entry nested half a million deep",
         "[" + entryA + "," + std::string(500000, '[') + std::string(500000, ']') + "]",
         {"a"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case keeps the backup count below from including files of
        // earlier cases.
        ZrTest::TempDir dir;
        dir.WriteFile("sandbox_store", c.text);
        std::vector<std::string> kept;
        for (const StoreTransaction& t : ReadSandboxQueue(dir / "sandbox_store")) {
            kept.push_back(t.identifier);
            EXPECT_EQ(t.state, StoreTransactionState::Purchased);
            // An entry is kept only with a receipt that can be read, which is why the case with
            // "{}" as its receipt yields nothing.
            EXPECT_TRUE(ReadSandboxReceipt(t.receipt));
        }
        EXPECT_EQ(kept, c.kept);
        // What was read is in a whole file again; a damaged file with
        // nothing readable leaves none.
        std::vector<std::string> rewritten;
        if (dir.Exists("sandbox_store")) {
            // The text is parsed directly here, because reading by path can itself move or rewrite
            // the file and so disturb the backup count.
            for (const StoreTransaction& t : ReadSandboxQueueText(dir.ReadFile("sandbox_store")).queue)
                rewritten.push_back(t.identifier);
            // A damaged file may leave a queue file only when something was read from it. The
            // valid "[]" stays in place, as it is not set aside.
            EXPECT_TRUE(!c.aside || !kept.empty()) << "a file left behind";
        }
        EXPECT_EQ(rewritten, c.kept);
        size_t backups = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            // Every other file in the directory counts as a backup whatever its name, so a
            // leftover temporary file would fail the case too.
            if (entry.path().filename() == "sandbox_store") continue;
            ++backups;
            EXPECT_EQ(dir.ReadFile(entry.path().filename()), c.text) << "kept as it was";
        }
        EXPECT_EQ(backups, c.aside ? 1u : 0u);
    }
}

TEST(SandboxStoreTest, APurchaseReadFromADamagedFileIsReportedAndKeptWithTheNextOne) {
    ZrTest::TempDir dir;
    const std::string queue = dir / "sandbox_store";
    const std::string two = QueueText({Purchase("a"), Purchase("b")});
    // The cut falls inside "b", so "a" is the only purchase left to report.
    dir.WriteFile("sandbox_store", two.substr(0, two.size() - 20));
    SandboxStore store(queue);
    Recorder recorder;
    store.AddTransactionObserver(&recorder);
    store.Pump();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].identifier, "a");
    store.AddPayment(kProduct);
    // The file is read below while the store is still open, so the new purchase must be written by
    // the end of these two pumps.
    store.Pump();
    store.Pump();
    // The queue written after the damaged file went aside holds the read
    // purchase and the new one.
    std::vector<StoreTransaction> written = ReadSandboxQueue(queue);
    // Neither purchase was finished, so both are in the file, the older one first. The store picks
    // the new identifier itself, so only the first can be compared.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].identifier, "a");
}

TEST(SandboxStoreTest, ReceiptReaderRefusesWhatIsNoSandboxReceipt) {
    for (const std::string& bytes : {std::string(""), std::string("[]"), std::string("{\"store\":\"other\"}"),
                                     std::string("{\"store\":\"sandbox\",\"transaction_id\":\"\",\"product_id\":\"p\","
                                                 "\"purchase_date_ms\":1}"),
                                     std::string(5000, '{')}) {
        // The message is cut to 40 characters because the last input is 5000 braces long.
        EXPECT_FALSE(ReadSandboxReceipt(bytes)) << bytes.substr(0, 40);
    }
    // These cover a missing amount, letters after the digits, a foreign prefix and a negative
    // amount. Digits at the end are not enough without the expected prefix.
    for (const char* id : {"com.quokka.dududuziz2.coins.", "com.quokka.dududuziz2.coins.5x", "other.550",
                           "com.quokka.dududuziz2.coins.-5"}) {
        EXPECT_FALSE(CoinsOfProduct(id)) << id;
    }
}

TEST(SandboxQueueFileTest, AFailedWriteIsSaidOnceUntilAWriteSucceeds) {
    using Way = ZrTest::RefusedWrites::Way;
    ZrTest::TempDir dir;
    std::vector<StoreTransaction> queue{Purchase("first")};
    ASSERT_TRUE(WriteSandboxQueue(dir / "sandbox_store", queue));
    for (Way way : {Way::ReadOnly, Way::Full}) {
        const std::string skipped = ZrTest::ExpectFailedSavesSaidOnce(dir.Path(), "sandbox_store", way, [&] {
            // Each attempt adds a purchase named after the queue size, "p1" first, so the text to
            // write differs from what the file holds.
            queue.push_back(Purchase("p" + std::to_string(queue.size())));
            return WriteSandboxQueue(dir / "sandbox_store", queue);
        });
        // A reason comes back when this machine cannot refuse writes in that way. Skipping ends
        // the whole test, so the remaining way is not tried.
        if (!skipped.empty()) GTEST_SKIP() << skipped;
    }
}

// A queue the game closes on without saving names the purchases paid for and
// not yet credited; an empty one, which the file already holds, is not said.
TEST(SandboxQueueFileTest, AQueueUnsavedAsTheGameClosesNamesThePurchasesItLoses) {
    const struct {
        size_t purchases;
        const char* said; // null: nothing is said
    } cases[] = {
        {0, nullptr},
        {1, "lost: 1 coin purchase paid for and not yet added to your coins\n"},
        {2, "lost: 2 coin purchases paid for and not yet added to your coins\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purchases);
        // The failure state outlives a single test, so it is cleared before each case and once
        // more at the end.
        ResetSaveFailures();
        ZrTest::TempDir dir;
        // The file starts as a written empty queue, so the case with no purchases has nothing new
        // to save.
        ASSERT_TRUE(WriteSandboxQueue(dir / "sandbox_store", {}));
        std::vector<StoreTransaction> queue;
        for (size_t i = 0; i < c.purchases; ++i) queue.push_back(Purchase("p" + std::to_string(i)));
        ZrTest::ErrorCapture errors;
        {
            ZrTest::RefusedWrites refused(dir.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
            if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
            // The closing phase must begin before the failing write and the summary must come
            // after it, so that the loss is collected and then said.
            BeginLastSaves();
            // The write returns false even for the empty queue; only the message depends on
            // whether purchases would be lost.
            EXPECT_FALSE(WriteSandboxQueue(dir / "sandbox_store", queue));
            SayWhatIsLost();
        }
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), "sandbox_store could not be saved"), c.said ? 1u : 0u)
            << errors.Text();
        if (c.said) {
            EXPECT_EQ(ZrTest::CountOf(errors.Text(), c.said), 1u) << errors.Text();
        }
    }
    ResetSaveFailures();
}

} // namespace
