/*
 * Checks a URL, starts the opener program on it and sorts the outcome into failed, done or still
 * running. Openers that outlast the wait are kept in a list, which every Open and FailedLate call
 * sweeps first, moving the URLs of failed ones to a second list.
 */
#include "platform/sdl/UrlOpener.h"

#include "platform/sdl/ProgramRunner.h"

#include <algorithm>
#include <cctype>

namespace Nuzo {

namespace {
// The prefix must be given in lower case, as only the text's characters are lowered.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}
} // namespace

bool UrlOpener::IsWebUrl(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

UrlOpener::~UrlOpener() { CollectEnded(); }

void UrlOpener::CollectEnded() {
    // No end reported keeps the entry for the next sweep; an ended one leaves the list, whether it
    // failed or not.
    std::erase_if(mRunning, [this](const Running& opener) {
        const std::optional<ProgramEnd> end = ProgramEnded(opener.process);
        if (!end) return false;
        const bool failed =
            end->kind == ProgramEnd::Kind::Killed || (end->kind == ProgramEnd::Kind::Exited && end->number != 0);
        if (failed) mFailed.push_back(opener.url);
        return true;
    });
}

bool UrlOpener::FailedLate(const std::string& url) {
    CollectEnded();
    // Erases every entry for this URL, so several failed openers of one page are reported as one.
    return std::erase(mFailed, url) > 0;
}

bool UrlOpener::Open(const std::string& url) {
    CollectEnded();
    if (!IsWebUrl(url)) return false;
    const int process = StartProgram(mProgram, {url});
    if (process < 0) return false;
    // An empty status means the wait ran out with the opener still running.
    if (std::optional<int> status = WaitForProgram(process, mWait)) return *status == 0;
    mRunning.push_back({process, url});
    return true;
}

} // namespace Nuzo
