#pragma once
// The game's two entry functions, called by the platform shell at launch and
// at termination.

namespace Nuzo {

// Makes the Documents folder the application-data folder, constructs the one
// ZorORAre and calls its Init and Start.
void AppMain();
// Shuts the application down and destroys it.
void AppExit();

} // namespace Nuzo
