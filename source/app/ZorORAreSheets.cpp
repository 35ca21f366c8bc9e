// The action sheets the application opens itself. The sheets come with the
// toolkit's dialogs; until then each question is only logged and nothing
// changes, as if it had been cancelled.

#include "NuzoAppFramework/log/QokLogger.h"
#include "source/app/ZorORAre.h"

namespace Nuzo {

void ZorORAre::TryConfirmLoad() { QokLogger::Warn(__LINE__, __FUNCTION__, "no action sheet to ask with"); }

void ZorORAre::ConfirmResetHighScores() { QokLogger::Warn(__LINE__, __FUNCTION__, "no action sheet to ask with"); }

void ZorORAre::PresentNoNetworkSheet() { QokLogger::Warn(__LINE__, __FUNCTION__, "no action sheet to ask with"); }

void ZorORAre::CloseOpenedActionSheets() {}

} // namespace Nuzo
