#pragma once
// One answer of a social-network page that comes back to the running game
// over loopback: the page is given "http://127.0.0.1:<port><path>" as its
// redirect with a fresh random state, and the first request to that path
// carrying that state is the answer. A request with another state (an old
// page, or a link made elsewhere) is turned away and the wait goes on.
// Used for the login and for the feed dialog alike, with the listener's
// limits.
//
// Everything runs on the thread that polls it; nothing blocks.

#include "platform/social/LoopbackListener.h"

#include <map>
#include <optional>
#include <string>

namespace Nuzo {

class LoopbackRedirect {
public:
    using Parameters = std::map<std::string, std::string>;

    // path: where the answer comes, such as "/authorize".
    explicit LoopbackRedirect(std::string path);

    // Starts listening; false when no loopback port could be opened.
    bool Open();
    // "http://127.0.0.1:<port><path>" once open.
    std::string Uri() const;
    const std::string& State() const { return mState; }
    bool Listening() const { return mListener.Listening(); }

    // The answer's query parameters, on the poll that took it; the listener
    // has stopped by then.
    std::optional<Parameters> Poll();

private:
    LoopbackListener::Verdict Judge(const std::string& target) const;

    std::string mPath;
    std::string mState;
    LoopbackListener mListener;
};

} // namespace Nuzo
