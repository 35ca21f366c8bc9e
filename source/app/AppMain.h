#pragma once
// The game's two entry functions, called by the platform shell at launch and
// at termination.

#include <string>

namespace Nuzo {

// Makes the Documents folder the application-data folder, constructs the one
// ZorORAre and calls its Init and Start.
void AppMain();
// Shuts the application down and destroys it.
void AppExit();
// Why the last run could not load its resources (the resource manager's or
// the manifest's error text); empty when it loaded or never tried. Kept after
// AppExit, so a shell can report it and exit with a failure.
const std::string& AppStartupFailure();

} // namespace Nuzo
