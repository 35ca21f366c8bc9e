// The maker's two pages on the local server, so the addresses a developer
// build names and opens (its defaults point here) lead somewhere: the
// support page, with the privacy notice of the social features, and the
// game's store page.
#include "tests/fakes/FakeOnlineServer.h"

namespace ZrFake {

namespace {

Reply Page(const std::string& title, const std::string& body) {
    Reply page = TextReply(200, "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1>" + body +
                                    "</body></html>");
    page.contentType = "text/html";
    return page;
}

} // namespace

void FakeOnlineServer::InstallMakerPages() {
    Route(kSupportPath, [](const LoggedRequest&) {
        return Page("ZorORAre support",
                    "<h2>Coin purchases</h2><p>This local server validates the sandbox store's receipts. A "
                    "declined purchase credited no coins; buy again from the coin store.</p>"
                    "<h2 id=\"privacy\">Privacy</h2><p>The one-minute mode sends your scores, coins and boosts "
                    "to the game server and reads your friends' names and scores from the social network. "
                    "Nothing leaves this machine while you play against the local servers.</p>");
    });
    Route(kStorePath, [](const LoggedRequest&) {
        return Page("ZorORAre in the store", "<p>The game and its updates come from the project's own build: run "
                                             "<code>bash scripts/run-game.sh</code>.</p>");
    });
}

} // namespace ZrFake
