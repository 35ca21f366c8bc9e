#pragma once
// Reports a failed platform audio call with the call's own text, the status
// as a number and its four bytes as stored in memory, and hands the status
// back so the caller can go on or look at it.

#include "AudioFakery/AudioTypes.h"

namespace Nuzo {

OSStatus StatusCheckedCall(OSStatus status, const char* text);

} // namespace Nuzo
