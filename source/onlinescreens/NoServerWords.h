#pragma once
// The one-minute mode's words when no game server is set: none was built
// in, none was named with --online-server and none was chosen on the
// developer sheet. The game is then offline because nothing is configured,
// not for want of a network, so the screens that would say the network is
// unavailable say that no server is set.

#include "source/online/FacebookInterface.h"

namespace Nuzo {

inline bool NoGameServerSet(FacebookInterface& service) { return service.getCurrentServer().empty(); }

// The hub's status bar.
inline constexpr const wchar_t* kNoServerStatusText = L"No game server set";
// The sheet that offers offline play on the way into the mode.
inline constexpr const wchar_t* kNoServerSheetText =
    L"No game server is set.  You can still play Turbo offline, but a game server is required to log in to "
    L"Facebook and share scores with friends on the leaderboard.";
// The dialog before the first offline game from the hub.
inline constexpr const wchar_t* kNoServerDialogText =
    L"No game server is set.  Some features are unavailable without one.";

} // namespace Nuzo
