#pragma once
// The sheet the menus show when the coin store reports on a purchase left
// over from an earlier run: done, declined, or a connection error. Other
// statuses show nothing.

namespace Nuzo {

class DialogHost;
class DialogListener;

// True when a sheet was presented for the status.
bool PresentCoinStoreStatusSheet(int status, DialogListener* listener, DialogHost* host, bool alternateStyle);

} // namespace Nuzo
