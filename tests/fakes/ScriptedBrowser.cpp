#include "tests/fakes/ScriptedBrowser.h"

#include <httplib.h>

#include <regex>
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

namespace {

// The address of the link with this id on the page; empty when none.
std::string LinkOnPage(const std::string& page, const std::string& id) {
    std::smatch link;
    if (!std::regex_search(page, link, std::regex("id=\"" + id + "\" href=\"([^\"]+)\""))) return "";
    return HtmlUnescaped(link[1]);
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
