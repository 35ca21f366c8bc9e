/*
 * Keeps a table of samples and starts them on FMOD channels. File names and sound objects are
 * stored apart: a name can be loaded while disabled, Enable(true) creates the objects from the
 * names, and Enable(false) releases the objects but keeps the names. GetSoundInstance starts a
 * sound paused and binds the record that has the channel's index, and the caller then works
 * through that record.
 */
#include "NuzoAppFramework/audio/FMODSoundManager.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/audio/SharedFMODSystem.h"

namespace Nuzo {

namespace {
constexpr FMOD::FMOD_MODE kSampleMode = 0x200;
const std::string kWavExtension = ".wav";
int gSoftwareDriverData = 1;
} // namespace

FMODSoundManager::FMODSoundManager(FMOD::System* system) : mSystem(system ? system : sharedFMODSystem()) {}

FMODSoundManager::~FMODSoundManager()
{
    Enable(false);
}

void FMODSoundManager::Enable(bool on)
{
    if (on && !mEnabled) {
        // On failure mEnabled stays false, so the next Enable(true) tries again.
        if (mSystem->init(kNumChannels, 0, &gSoftwareDriverData) != FMOD::FMOD_OK)
            return;
        if (mSystem->getMasterChannelGroup(&mMasterGroup) == FMOD::FMOD_OK)
            mMasterGroup->setVolume(float(mMasterVolume));
        for (uint32_t id = 0; id < kMaxSounds; ++id) {
            // A file that fails here keeps its name, and so its id, and is tried again at the next
            // enable.
            if (!mFileNames[id].empty())
                CreateSound(id);
        }
        mEnabled = true;
    } else if (!on && mEnabled) {
        // Sounds are released before close, while their system is still open. The master group
        // belongs to the system and is only forgotten.
        for (FMOD::Sound*& sound : mSounds) {
            if (sound)
                sound->release();
            sound = nullptr;
        }
        mMasterGroup = nullptr;
        mSystem->close();
        mEnabled = false;
    }
}

bool FMODSoundManager::CreateSound(uint32_t id)
{
    FMOD::Sound* sound = nullptr;
    if (mSystem->createSound(mFileNames[id].c_str(), kSampleMode, nullptr, &sound) != FMOD::FMOD_OK)
        return false;
    float frequency, volume, pan;
    int priority;
    sound->getDefaults(&frequency, &volume, &pan, &priority);
    // One step less important than the default, since FMOD ranks lower numbers higher; effects
    // thus give way to the music streams when channels run out.
    sound->setDefaults(frequency, volume, pan, priority + 1);
    mSounds[id] = sound;
    return true;
}

bool FMODSoundManager::LoadSound(uint32_t id, const std::string& path)
{
    if (id >= kMaxSounds)
        return false;
    if (!mSystem)
        return true;
    // Empties the slot first, so the old sound is gone even if the new one fails.
    ReleaseSound(id);
    mFileNames[id] = path + kWavExtension;
    if (mEnabled && !CreateSound(id)) {
        // A name without a sound would make the id look taken.
        mFileNames[id].clear();
        return false;
    }
    return true;
}

// Fills the lowest slot that has neither a sound nor a name. File names are not compared, so
// loading one path twice takes two ids.
int32_t FMODSoundManager::LoadSound(const std::string& path)
{
    for (uint32_t id = 0; id < kMaxSounds; ++id) {
        if (!mSounds[id] && mFileNames[id].empty())
            return LoadSound(id, path) ? int32_t(id) : -1;
    }
    return -1;
}

void FMODSoundManager::ReleaseSound(uint32_t id)
{
    if (id >= kMaxSounds)
        return;
    if (mSounds[id])
        mSounds[id]->release();
    // Both must be cleared, as a slot with either one left does not count as free in LoadSound.
    mSounds[id] = nullptr;
    mFileNames[id].clear();
}

void FMODSoundManager::ReleaseSounds()
{
    for (uint32_t id = 0; id < kMaxSounds; ++id)
        ReleaseSound(id);
}

// FMOD sets the four defaults together, so the present ones are read first and only volume or pan
// is replaced by the callable. Returns false for an id without a sound object, which includes
// every id while disabled.
template <typename Change>
bool FMODSoundManager::ChangeDefaults(uint32_t id, Change change)
{
    if (id >= kMaxSounds || !mSounds[id])
        return false;
    float frequency, volume, pan;
    int priority;
    if (mSounds[id]->getDefaults(&frequency, &volume, &pan, &priority) != FMOD::FMOD_OK)
        return false;
    change(volume, pan);
    return mSounds[id]->setDefaults(frequency, volume, pan, priority) == FMOD::FMOD_OK;
}

bool FMODSoundManager::SetBaseVolume(uint32_t id, double baseVolume)
{
    return ChangeDefaults(id, [baseVolume](float& volume, float&) { volume = float(baseVolume); });
}

bool FMODSoundManager::SetBasePan(uint32_t id, int32_t basePan)
{
    // A base pan of 50 becomes 0.5.
    return ChangeDefaults(id, [basePan](float&, float& pan) { pan = float(basePan) / 100.0f; });
}

void FMODSoundManager::SetMasterVolume(double volume)
{
    // Kept even while disabled, for Enable to apply.
    mMasterVolume = volume;
    if (mEnabled && mMasterGroup)
        mMasterGroup->setVolume(float(volume));
}

SoundInstance* FMODSoundManager::GetSoundInstance(uint32_t id)
{
    if (id >= kMaxSounds || !mSystem || !mSounds[id])
        return nullptr;
    FMOD::Channel* channel = nullptr;
    // Paused until the instance's Play, so the caller can set volume, pan and pitch before the
    // sound is heard.
    FMOD::FMOD_RESULT result = mSystem->playSound(FMOD::FMOD_CHANNEL_FREE, mSounds[id], true, &channel);
    if (result != FMOD::FMOD_OK) {
        NuzoCommon::PrintDiagnosticError("FMOD playSound error %d\n", int(result));
        return nullptr;
    }
    channel->setCallback(&FMODSoundManager::ChannelCallbackStub);
    channel->setUserData(this);
    int index = 0;
    channel->getIndex(&index);
    // The index selects the record below, so it must lie inside mInstances.
    if (index < 0 || index >= kNumChannels)
        return nullptr;
    float frequency = 0.0f;
    // Only the frequency is needed; AdjustPitch works from it.
    mSounds[id]->getDefaults(&frequency, nullptr, nullptr, nullptr);
    // Records are reused: a pointer handed out earlier for the same index now controls the new
    // sound.
    mInstances[size_t(index)].Bind(channel, frequency);
    return &mInstances[size_t(index)];
}

void FMODSoundManager::StopAllSounds()
{
    if (!mEnabled)
        return;
    for (int index = 0; index < kNumChannels; ++index) {
        FMOD::Channel* channel = nullptr;
        if (mSystem->getChannel(index, &channel) == FMOD::FMOD_OK)
            channel->stop();
    }
}

// Goes by names where GetNumSounds goes by sound objects. With ids 0 to 2 loaded while disabled,
// this returns 3 and GetNumSounds returns 0.
int32_t FMODSoundManager::GetFreeSoundId()
{
    for (uint32_t id = 0; id < kMaxSounds; ++id) {
        if (mFileNames[id].empty())
            return int32_t(id);
    }
    return -1;
}

int32_t FMODSoundManager::GetNumSounds()
{
    int32_t count = 0;
    for (FMOD::Sound* sound : mSounds)
        count += sound ? 1 : 0;
    return count;
}

// Static to fit FMOD's plain function pointer; it leaves the manager and its records unchanged.
FMOD::FMOD_RESULT FMODSoundManager::ChannelCallbackStub(FMOD::Channel* channel, FMOD::FMOD_CHANNEL_CALLBACKTYPE,
                                                         void*, void*)
{
    void* userData = nullptr;
    int index = 0;
    channel->getUserData(&userData);
    channel->getIndex(&index);
    return FMOD::FMOD_OK;
}

} // namespace Nuzo
