/*
 * Builds the redirect address and decides which request counts as the answer. Poll lends Judge to
 * the listener, which calls it with request targets; the one target it takes is then split into
 * parameters for the caller.
 */
#include "platform/social/LoopbackRedirect.h"

#include "platform/social/LoginProof.h"
#include "platform/social/SocialReply.h"

namespace Nuzo {

namespace {

std::string Page(const char* text) {
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>ZorORAre</title></head>"
                       "<body><p>") +
           text + "</p></body></html>";
}

} // namespace

LoopbackRedirect::LoopbackRedirect(std::string path) : mPath(std::move(path)), mState(NewLoginState()) {}

bool LoopbackRedirect::Open() { return mListener.Open(); }

std::string LoopbackRedirect::Uri() const { return "http://127.0.0.1:" + std::to_string(mListener.Port()) + mPath; }

LoopbackListener::Verdict LoopbackRedirect::Judge(const std::string& target) const {
    // The path must match whole: "/authorize?code=1" passes for "/authorize", while "/authorize/"
    // gets a 404. Without a '?', the full target is compared.
    if (target.substr(0, target.find('?')) != mPath) return {404, Page("Not found."), false};
    if (CallbackParameters(target)["state"] != mState) {
        return {400,
                Page("This answer belongs to nothing ZorORAre is waiting for. Go back to the game and try again."),
                false};
    }
    // Returning true here makes the listener close its port, so it must stay behind both checks.
    return {200, Page("ZorORAre has your answer. You can close this page and go back to the game."), true};
}

std::optional<LoopbackRedirect::Parameters> LoopbackRedirect::Poll() {
    std::optional<std::string> taken = mListener.Poll([this](const std::string& target) { return Judge(target); });
    if (!taken) return std::nullopt;
    return CallbackParameters(*taken);
}

} // namespace Nuzo
