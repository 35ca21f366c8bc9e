/*
 * Downloads one address with a blocking libcurl transfer and streams the body into the caller's
 * sink. Fetch checks the request, sets up a handle and runs it; during that call curl invokes
 * OnBody and OnProgress, which share a Transfer on Fetch's stack. OnBody notes why it stopped a
 * transfer, because curl itself reports just a write error. The sink may already have received
 * bytes when a fetch fails, even the body of an error page, so its content counts only when the
 * result is ok.
 */
#include "platform/download/CurlContentFetcher.h"

#include <curl/curl.h>

#include <mutex>
#include <new>

namespace Nuzo {

namespace {

struct Transfer {
    DynamicContent::FetchSink* sink = nullptr;
    // Never exceeds maxBytes, so their difference can't wrap: with 1000 allowed and 900 received,
    // a block of 200 is refused because only 100 remain.
    size_t received = 0;
    size_t maxBytes = 0;
    bool overLimit = false;
    bool refused = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A short count makes curl end the transfer with an error.
    if (bytes > transfer->maxBytes - transfer->received) {
        transfer->overLimit = true;
        return 0;
    }
    // Stays false when Take runs out of memory, so that case is also reported as "body not
    // stored".
    bool taken = false;
    try {
        taken = transfer->sink->Take(data, bytes);
    } catch (const std::bad_alloc&) {
        // Nothing may be thrown through libcurl: the download fails instead.
    }
    if (!taken) {
        transfer->refused = true;
        return 0;
    }
    transfer->received += bytes;
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // A nonzero return makes curl abort the transfer; without a cancel flag it runs until it
    // finishes or times out.
    return transfer->cancel != nullptr && transfer->cancel->load() ? 1 : 0;
}

} // namespace

CurlContentFetcher::CurlContentFetcher() {
    static std::once_flag initialised;
    // Global set-up has to precede the first handle and happens once, however many fetchers are
    // constructed.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

DynamicContent::FetchResult CurlContentFetcher::Fetch(const DynamicContent::FetchRequest& request) {
    DynamicContent::FetchResult result;
    if (request.body == nullptr) {
        result.error = "nowhere to put the body";
        return result;
    }
    if (!DynamicContent::IsPermittedContentAddress(request.url, request.plainHttpToLoopback)) {
        result.error = "address not permitted";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "no curl handle";
        return result;
    }
    Transfer transfer;
    transfer.sink = request.body;
    transfer.maxBytes = request.maxBytes;
    transfer.cancel = request.cancel;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.plainHttpToLoopback ? "http,https" : "https");
    // Only the original address passed the check above, so a redirect is not followed and ends as
    // a status error.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMilliseconds);
    // Stops early when the server declares too large a size, with curl's own error text; OnBody
    // enforces the limit on what really arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function, and so notices a cancel, only with this option off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    // Read before the clean-up frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    result.bytes = transfer.received;
    if (code != CURLE_OK) {
        result.error = transfer.overLimit ? "body larger than allowed"
                       : transfer.refused ? "body not stored"
                                          : curl_easy_strerror(code);
        return result;
    }
    if (result.status != 200) {
        result.error = "status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace Nuzo
