#pragma once
// The one tracker-and-samples kit system of the process, shared by the
// alternative backend's sound manager and music interface.

#include "AudioFakery/FmodSystem.h"

namespace Nuzo {

// Created on first use, after initialising the audio session; never freed.
FMOD::System* sharedFMODSystem();

} // namespace Nuzo
