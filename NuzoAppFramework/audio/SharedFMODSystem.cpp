/*
 * Creates the shared system once and hands the same pointer to every caller.
 */
#include "NuzoAppFramework/audio/SharedFMODSystem.h"

#include "NuzoAppFramework/audio/StatusCheckedCall.h"
#include "AudioFakery/AudioSession.h"

namespace Nuzo {

FMOD::System* sharedFMODSystem()
{
    static FMOD::System* theSharedFMODSystem = [] {
        // A failed session is only reported; the system is still created afterwards.
        StatusCheckedCall(AudioSessionInitialize(nullptr), "AudioSessionInitialize( NULL, NULL, NULL, NULL )");
        FMOD::System* system = nullptr;
        FMOD::FMOD_System_Create(&system);
        return system;
    }();
    return theSharedFMODSystem;
}

} // namespace Nuzo
