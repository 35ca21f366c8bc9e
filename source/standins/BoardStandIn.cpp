/*
 * Passes PlainScreen the text "Board" and a dark green colour.
 */
#include "source/standins/BoardStandIn.h"

namespace Nuzo {

BoardStandIn::BoardStandIn(InterfaceTransactionHost* app) : PlainScreen(app, L"Board", Color(20, 40, 30)) {}

} // namespace Nuzo
