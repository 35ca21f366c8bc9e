#include "platform/store/SandboxQueueFile.h"

#include "Common/OwnFileReader.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "platform/store/SandboxReceipt.h"
#include "source/online/OnlineLog.h"
#include "source/online/json/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace Nuzo {

namespace {

using nlohmann::json;

void LogQueueWarning(const std::string& line) { OnlineWarn("SandboxStore", line); }

std::string Counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

const std::string* TextMember(const json& entry, const char* key) {
    const auto member = entry.find(key);
    return member != entry.end() && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

// One entry as the store wrote it; none for anything else, of whatever type.
std::optional<StoreTransaction> TransactionOf(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const std::string* id = TextMember(entry, "id");
    const std::string* product = TextMember(entry, "product");
    const std::string* receipt = TextMember(entry, "receipt");
    const auto date = entry.find("date");
    if (id == nullptr || id->empty() || product == nullptr || receipt == nullptr || date == entry.end() ||
        !date->is_number_integer() || !ReadSandboxReceipt(*receipt))
        return std::nullopt;
    StoreTransaction t;
    t.state = StoreTransactionState::Purchased;
    t.identifier = *id;
    t.productIdentifier = *product;
    t.receipt = *receipt;
    t.dateMs = date->get<int64_t>();
    return t;
}

} // namespace

SandboxQueueText ReadSandboxQueueText(const std::string& text) {
    // Each element of the root array is read as soon as the parser has it
    // and then dropped: when the text is cut short or goes wrong further on,
    // the whole entries before that point are still read. A text nested
    // deeper than any JSON the game reads counts as cut short where it goes
    // too deep.
    SandboxQueueText read;
    bool rootIsArray = false;
    const json::parser_callback_t readElement = [&](int depth, json::parse_event_t event, json& parsed) {
        if (depth == 0 && event == json::parse_event_t::array_start) rootIsArray = true;
        const bool elementDone = event == json::parse_event_t::object_end || event == json::parse_event_t::array_end ||
                                 event == json::parse_event_t::value;
        if (!rootIsArray || depth != 1 || !elementDone) return true;
        if (std::optional<StoreTransaction> t = TransactionOf(parsed))
            read.queue.push_back(std::move(*t));
        else
            ++read.unreadEntries;
        return false;
    };
    const std::string_view within(text.data(), JsonLengthWithinDepth(text));
    const json root = json::parse(within.begin(), within.end(), readElement, false);
    read.whole = !root.is_discarded() && root.is_array();
    return read;
}

std::vector<StoreTransaction> ReadSandboxQueue(const std::string& path) {
    const NuzoCommon::OwnFileRead file =
        NuzoCommon::ReadOwnFile(path, kMaxSandboxQueueBytes, "no unfinished purchase is read from it", LogQueueWarning);
    if (!file.Read()) return {};
    SandboxQueueText read = ReadSandboxQueueText(file.bytes);
    if (!read.whole || read.unreadEntries > 0) {
        const std::string what =
            read.whole ? "holds " + Counted(read.unreadEntries, "entry that is", "entries that are") + " no purchase"
                       : std::string("is cut short or no list");
        const std::string kept = NuzoCommon::KeepDamagedFileAside(
            path, what + "; the purchases read from it (" + std::to_string(read.queue.size()) + ") are kept",
            LogQueueWarning);
        // What was read waits in a whole file of its own again.
        if (!kept.empty() && !read.queue.empty()) WriteSandboxQueue(path, read.queue);
    }
    return std::move(read.queue);
}

std::string SandboxQueueTextOf(const std::vector<StoreTransaction>& queue) {
    json list = json::array();
    for (const StoreTransaction& t : queue) {
        if (t.state != StoreTransactionState::Purchased) continue;
        list.push_back(
            {{"id", t.identifier}, {"product", t.productIdentifier}, {"receipt", t.receipt}, {"date", t.dateMs}});
    }
    return list.dump();
}

bool WriteSandboxQueue(const std::string& path, const std::vector<StoreTransaction>& queue) {
    const std::string bytes = SandboxQueueTextOf(queue);
    // A save that fails names the purchases it would have kept: money paid
    // and not yet turned into coins. Without any, it would keep nothing that
    // could be lost.
    const auto paid = std::ranges::count_if(
        queue, [](const StoreTransaction& t) { return t.state == StoreTransactionState::Purchased; });
    const std::string keeps =
        paid == 0 ? std::string() : std::to_string(paid) + " coin purchase" + (paid == 1 ? "" : "s") +
                                        " paid for and not yet added to your coins";
    return SaveOwnFile(path, bytes.data(), bytes.size(), 0600, keeps);
}

} // namespace Nuzo
