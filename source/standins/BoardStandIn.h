#pragma once
// Holds the board's slot (4) until the first game starts: a plain panel. The
// application asks nothing of it; the first game replaces it with the board's
// own screen.

#include "source/screens/PlainScreen.h"

namespace Nuzo {

class BoardStandIn : public PlainScreen {
public:
    explicit BoardStandIn(InterfaceTransactionHost* app);
};

} // namespace Nuzo
