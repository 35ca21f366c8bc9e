/*
 * Carries HTTP requests from acceptance to completion on one curl multi handle. Start checks the
 * URL, sets up an easy handle and files it in a table under a new id; nothing moves until Pump
 * drives curl, which hands incoming bytes to CollectReply. When curl reports a transfer done, Pump
 * looks it up by the id stored in its handle, turns it into a result, releases it and then runs
 * its completion. Cancel takes the same entry out early, so an accepted request completes through
 * one path or the other, not both.
 */
#include "platform/net/CurlHttpTransport.h"

#include "platform/net/UrlPolicy.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace Nuzo {

// Held by pointer so its address stays fixed while the table changes: curl keeps that address for
// CollectReply. The header list lives here because curl reads it during the transfer without
// copying it.
struct CurlHttpTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCompletion completion;
    std::string reply;
    size_t maxReplyBytes = 0;
    bool tooLarge = false;
};

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl may call this many times per reply, so the cap is checked against the running total. With a
// cap of 2,097,152 bytes and 2,097,000 held, a piece of 152 still fits and one of 153 stops the
// transfer.
size_t CollectReply(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpTransport::Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
        transfer->tooLarge = true;
        return 0;   // stops the transfer with a write error
    }
    transfer->reply.append(data, bytes);
    return bytes;
}

// Any HTTP status counts as a reply, a 404 or 500 included; Failed means the exchange itself
// broke. Moves the body out of the transfer, and must run before Release, as it asks the easy
// handle for the status.
HttpResult ResultOf(CurlHttpTransport::Transfer& transfer, CURLcode code) {
    HttpResult result;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        result.outcome = HttpResult::Outcome::Replied;
        result.status = static_cast<int>(status);
        result.body = std::move(transfer.reply);
        return result;
    }
    result.outcome = HttpResult::Outcome::Failed;
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // CollectReply's stop reaches here as a plain write error, so the flag tells it apart; the
    // other code is curl refusing a length announced beforehand.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the reply is too large";
    } else {
        result.error = curl_easy_strerror(code);
    }
    return result;
}

} // namespace

CurlHttpTransport::CurlHttpTransport(size_t maxReplyBytes) : mMaxReplyBytes(maxReplyBytes) {
    InitCurlOnce();
    mMulti = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    for (auto& [id, transfer] : mTransfers) Release(*transfer);
    mTransfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(mMulti));
}

// The handle leaves the multi before it is freed, and the headers go last because the handle
// refers to them.
void CurlHttpTransport::Release(Transfer& transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(mMulti), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
    transfer.easy = nullptr;
    transfer.headers = nullptr;
}

// Returns 0 on refusal, which no request has as its id since ids begin at 1; the completion is
// then never called.
HttpRequestId CurlHttpTransport::Start(const HttpRequest& request, HttpCompletion completion, std::string* refusal) {
    std::string why = UrlRefusal(request.url);
    if (why.empty() && mMulti == nullptr) why = "the HTTP client could not start";
    if (!why.empty()) {
        if (refusal) *refusal = why;
        return 0;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->completion = std::move(completion);
    transfer->maxReplyBytes = mMaxReplyBytes;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        if (refusal) *refusal = "the HTTP client could not start";
        return 0;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // UrlRefusal has judged only this URL, so a redirect is handed back as a reply with its 3xx
    // status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A proxy from the environment must never see a loopback exchange.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps curl's time-outs from using process-wide signals.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mMaxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must precede the copy: without it curl would measure the body as a C string and
        // cut it at a zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        // No "100 continue" round trip before a small form body.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers) {
        if (name == "Content-Length") continue;   // curl states the length itself
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // Release does not fit here, as the handle never joined the multi.
    if (curl_multi_add_handle(static_cast<CURLM*>(mMulti), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        if (refusal) *refusal = "the HTTP client could not start";
        return 0;
    }
    HttpRequestId id = mNextId++;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    mTransfers.emplace(id, std::move(transfer));
    return id;
}

// Runs the completion before returning, with the entry already gone, so the completion may call
// Start or Cancel itself. An unknown or finished id does nothing.
void CurlHttpTransport::Cancel(HttpRequestId id) {
    auto found = mTransfers.find(id);
    if (found == mTransfers.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    mTransfers.erase(found);
    Release(*transfer);
    HttpResult result;
    result.outcome = HttpResult::Outcome::Cancelled;
    transfer->completion(result);
}

void CurlHttpTransport::Pump() {
    if (mTransfers.empty()) return;
    auto* multi = static_cast<CURLM*>(mMulti);
    int running = 0;
    curl_multi_perform(multi, &running);
    // Collect first, deliver after: a completion may start or cancel other
    // requests, which changes the transfer table.
    std::vector<std::pair<HttpCompletion, HttpResult>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* tag = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
        auto found = mTransfers.find(static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(tag)));
        if (found == mTransfers.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        mTransfers.erase(found);
        // The message belongs to curl and is invalid once its handle is removed, so its code is
        // read before Release.
        HttpResult result = ResultOf(*transfer, message->data.result);
        Release(*transfer);
        finished.emplace_back(std::move(transfer->completion), std::move(result));
    }
    for (auto& [completion, result] : finished) completion(result);
}

} // namespace Nuzo
