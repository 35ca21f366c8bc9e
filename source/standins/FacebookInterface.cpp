/*
 * Keeps a list of listeners it does not own and reports the offline state to a listener when it is
 * added.
 */
#include "source/standins/FacebookInterface.h"

#include <algorithm>

namespace Nuzo {

void OfflineFacebookInterface::addListener(FacebookListener* listener) {
    if (listener == nullptr) return;
    // Adding a listener twice keeps one entry, but it hears the state again.
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end()) mListeners.push_back(listener);
    listener->facebookConnected(isConnected());
    listener->facebookStatus(getStatus());
}

void OfflineFacebookInterface::removeListener(FacebookListener* listener) {
    std::erase(mListeners, listener);
}

FacebookInterface* createFacebookInterface(ZorORAre*) { return new OfflineFacebookInterface(); }

} // namespace Nuzo
