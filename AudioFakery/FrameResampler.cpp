/*
 * Forgets the position and buffered frames but keeps the step.
 */
#include "AudioFakery/FrameResampler.h"

namespace Nuzo {

void FrameResampler::Reset()
{
    mPosition = 0.0;
    mHavePrevious = false;
    mHaveNext = false;
}

} // namespace Nuzo
