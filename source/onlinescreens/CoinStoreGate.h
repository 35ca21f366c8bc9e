#pragma once
// The way into the coin store from a one-minute screen: the store opens only
// with a reachable network, an available store that allows purchases, and a
// connected, synchronised service; otherwise an OK sheet says which test
// failed first.

namespace Nuzo {

class DialogListener;
class ZorORAre;

inline constexpr int kSheetCoinStore = 36;

// Opens the store (a fresh balance and product list, then `storeState`) and
// returns true, or presents sheet 36 to the listener and returns false.
// `otherwise` is the text when only the store or the synchronisation fails.
bool TryOpenCoinStore(ZorORAre& app, int storeState, DialogListener* listener, const wchar_t* otherwise);

} // namespace Nuzo
