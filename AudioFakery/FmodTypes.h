#pragma once
// Types of the tracker-and-samples kit that the alternative audio backend
// is written against. The kit itself is ours (FmodSystem.h): sample sounds
// from ".wav" files, tracker modules streamed through libxmp, 32 channels
// and channel groups, mixed into the shared audio output.

namespace FMOD {

enum FMOD_RESULT {
    FMOD_OK = 0,
    FMOD_ERR_FILE_NOTFOUND,
    FMOD_ERR_FORMAT,
    FMOD_ERR_INVALID_PARAM,
    FMOD_ERR_INVALID_HANDLE,
    FMOD_ERR_UNINITIALIZED,
    FMOD_ERR_INITIALIZED,
    FMOD_ERR_CHANNEL_ALLOC,
    FMOD_ERR_OUTPUT_INIT,
};

using FMOD_MODE = unsigned int;
using FMOD_TIMEUNIT = unsigned int;
using FMOD_INITFLAGS = unsigned int;

enum FMOD_CHANNELINDEX { FMOD_CHANNEL_FREE = -1 };

// Tracker order position, for Channel::setPosition on a module stream.
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_MODORDER = 0x100;

// What the kit reads of the extended information for a new sound.
struct FMOD_CREATESOUNDEXINFO {
    int cbsize = sizeof(FMOD_CREATESOUNDEXINFO);
    int maxpolyphony = 0;
};

class Channel;
enum FMOD_CHANNEL_CALLBACKTYPE { FMOD_CHANNEL_CALLBACKTYPE_END = 0 };
using FMOD_CHANNEL_CALLBACK = FMOD_RESULT (*)(Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type,
                                              void* commandData1, void* commandData2);

} // namespace FMOD
