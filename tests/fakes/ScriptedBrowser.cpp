#include "tests/fakes/ScriptedBrowser.h"
#include "tests/support/WaitFor.h"

#include <httplib.h>

#include <vector>

namespace ZrFake {

namespace {

// An attribute's text as a browser reads it.
std::string HtmlUnescaped(std::string text) {
    for (size_t at = text.find("&amp;"); at != std::string::npos; at = text.find("&amp;", at + 1))
        text.replace(at, 5, "&");
    return text;
}

} // namespace

int BrowserGet(const std::string& url, std::string* body) {
    // "http(s)://host[:port]" and the target after it, without a fragment;
    // plain string work: the regex of the C++ library differs between the
    // HTTP library's build and ours under GCC.
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos || (url.compare(0, scheme, "http") != 0 && url.compare(0, scheme, "https") != 0))
        return 0;
    const size_t hostEnd = url.find_first_of("/?#", scheme + 3);
    if (hostEnd == scheme + 3) return 0;
    const std::string origin = url.substr(0, hostEnd);
    std::string target = hostEnd == std::string::npos ? "/" : url.substr(hostEnd, url.find('#', hostEnd) - hostEnd);
    if (target.empty() || target.front() != '/') target.insert(0, "/");
    httplib::Client client(origin);
    // A page or an answer comes however busy the machine is; a refused
    // connection (nobody listens) fails at once all the same.
    client.set_connection_timeout(ZrTest::kHangLimit);
    client.set_read_timeout(ZrTest::kHangLimit);
    // The link is sent as the page wrote it.
    client.set_url_encode(false);
    httplib::Result result = client.Get(target);
    if (!result) return 0;
    if (body != nullptr) *body = result->body;
    return result->status;
}

namespace {

// The address of the link with this id on the page; empty when none.
std::string LinkOnPage(const std::string& page, const std::string& id) {
    const std::string opening = "id=\"" + id + "\" href=\"";
    const size_t start = page.find(opening);
    if (start == std::string::npos) return "";
    const size_t from = start + opening.size();
    const size_t end = page.find('"', from);
    if (end == std::string::npos || end == from) return "";
    return HtmlUnescaped(page.substr(from, end - from));
}

} // namespace

BrowserVisit AnswerPage(const std::string& pageUrl, BrowserAnswer answer) {
    BrowserVisit visit;
    std::string page;
    visit.pageStatus = BrowserGet(pageUrl, &page);
    if (visit.pageStatus != 200) return visit;
    // Share leads to a page of the network's own, whose link goes back to the game.
    const bool feedDialog = !LinkOnPage(page, "share").empty();
    std::vector<std::string> ids = {answer == BrowserAnswer::No ? "cancel" : feedDialog ? "share" : "callback"};
    if (answer == BrowserAnswer::Yes && feedDialog) ids.push_back("callback");
    for (const std::string& id : ids) {
        visit.allowLink = LinkOnPage(page, id);
        if (visit.allowLink.empty()) return visit;
        visit.answerStatus = BrowserGet(visit.allowLink, &page);
        visit.answerPage = page;
    }
    return visit;
}

void ScriptedBrowser::Open(const std::string& pageUrl) {
    Wait();
    ++mVisits;
    mThread = std::thread([this, pageUrl] { mVisit = AllowLogin(pageUrl); });
}

const BrowserVisit& ScriptedBrowser::Wait() {
    if (mThread.joinable()) mThread.join();
    return mVisit;
}

} // namespace ZrFake
