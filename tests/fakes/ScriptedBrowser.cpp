#include "tests/fakes/ScriptedBrowser.h"

#include <httplib.h>

#include <regex>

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
    std::smatch parts;
    if (!std::regex_match(url, parts, std::regex("(https?://[^/?#]+)([^#]*).*"))) return 0;
    httplib::Client client(parts[1].str());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(20));
    // The link is sent as the page wrote it.
    client.set_url_encode(false);
    const std::string target = parts[2].length() == 0 ? "/" : parts[2].str();
    httplib::Result result = client.Get(target);
    if (!result) return 0;
    if (body != nullptr) *body = result->body;
    return result->status;
}

BrowserVisit AllowLogin(const std::string& pageUrl) {
    BrowserVisit visit;
    std::string page;
    visit.pageStatus = BrowserGet(pageUrl, &page);
    std::smatch link;
    if (visit.pageStatus != 200 || !std::regex_search(page, link, std::regex("id=\"callback\" href=\"([^\"]+)\"")))
        return visit;
    visit.allowLink = HtmlUnescaped(link[1]);
    visit.answerStatus = BrowserGet(visit.allowLink, &visit.answerPage);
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
