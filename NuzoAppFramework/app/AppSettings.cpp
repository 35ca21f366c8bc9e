// Settings of the application base: the preference store, the property maps
// and the live volumes and mute state.
#include "NuzoAppFramework/app/NuzoAppBase.h"

#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/audio/SoundInstance.h"
#include "NuzoAppFramework/audio/SoundManager.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/shell/PreferenceStore.h"

#include <cmath>
#include <cstring>

namespace Nuzo {

namespace {
enum RegistryKind : unsigned long { kRegistryString = 0, kRegistryInteger = 1, kRegistryBlock = 2 };

// Leaves value untouched when it returns false, so callers keep their default. The kind is checked
// because a text of up to three characters also fits the four-byte buffer and reads successfully.
bool ReadIntegerSetting(NuzoAppBase& app, const char* key, int32_t& value) {
    unsigned long kind = 0, length = sizeof(value);
    unsigned char data[sizeof(int32_t)] = {};
    if (!app.RegistryRead(key, &kind, data, &length) || kind != kRegistryInteger) return false;
    std::memcpy(&value, data, sizeof(value));
    return true;
}

void WriteIntegerSetting(NuzoAppBase& app, const char* key, int32_t value) {
    app.RegistryWrite(key, kRegistryInteger, reinterpret_cast<const unsigned char*>(&value), sizeof(value));
}

// Volumes are stored in whole percent. Rounding (not truncating) keeps a
// stored 57 at 57 across runs: 57 / 100.0 * 100.0 is just below 57.
int32_t VolumeToPercent(double volume) { return static_cast<int32_t>(std::lround(volume * 100.0)); }
} // namespace

// Dropping the store makes the next Preferences() call open the new path. References handed out
// earlier end with it, so this must not run while a PreferenceBatch is alive.
void NuzoAppBase::SetPreferenceFile(const std::string& path) {
    mPreferenceFile = path;
    mPreferences.reset();
}

// Opens the store on first use and returns the same one until SetPreferenceFile resets it.
PreferenceStore& NuzoAppBase::Preferences() {
    if (!mPreferences) {
        // The store lives in the application-data folder unless told otherwise.
        std::string path = mPreferenceFile.empty() ? GetAppDataFolder() + "preferences.txt" : mPreferenceFile;
        // Without a platform backend a MemoryPreferenceStore stands in, and the path goes unused.
        PlatformBackend* platform = GetPlatformBackend();
        // A store that has to move its file aside logs that itself.
        mPreferences = platform ? platform->OpenPreferenceStore(path) : std::make_unique<MemoryPreferenceStore>();
    }
    return *mPreferences;
}

// Reads text with its terminator or a 32-bit number into the caller's buffer. kind is set as soon
// as the value's type is known, even if the read then fails, so a text too long for the buffer can
// be told from a missing key if the caller presets kind to a value of its own.
bool NuzoAppBase::RegistryRead(const std::string& key, unsigned long* kind, unsigned char* data,
                               unsigned long* length) {
    const PreferenceStore::Value* value = Preferences().Get(key);
    if (value == nullptr || kind == nullptr || data == nullptr) return false;
    if (const auto* text = std::get_if<std::string>(value)) {
        *kind = kRegistryString;
        // The caller's buffer holds *length bytes, the terminator included.
        if (length == nullptr || *length == 0 || text->size() + 1 > *length) return false;
        std::memcpy(data, text->c_str(), text->size() + 1);
        return true;
    }
    if (const auto* number = std::get_if<int32_t>(value)) {
        *kind = kRegistryInteger;
        std::memcpy(data, number, sizeof(int32_t));
        return true;
    }
    *kind = kRegistryBlock;
    // Blocks are reported by kind but not copied.
    return false;
}

bool NuzoAppBase::RegistryWrite(const std::string& key, unsigned long kind, const unsigned char* data,
                                unsigned long length) {
    if (data == nullptr) return false;
    // length counts for a block alone. A string must end with a zero byte, and an integer must
    // supply four bytes.
    switch (kind) {
    case kRegistryInteger: {
        int32_t number = 0;
        std::memcpy(&number, data, sizeof(number));
        return Preferences().Set(key, number);
    }
    case kRegistryString:
        return Preferences().Set(key, std::string(reinterpret_cast<const char*>(data)));
    case kRegistryBlock:
        return Preferences().Set(key, PreferenceStore::Bytes(data, data + length));
    default:
        return false;
    }
}

// A setting that is missing or no integer leaves its member as it was. Volumes come back from
// whole percent, so 80 becomes 0.8. They are placed in the members here and reach the audio
// objects through the volume setters.
void NuzoAppBase::ReadFromRegistry() {
    mSettingsRead = true;
    int32_t value = 0;
    if (ReadIntegerSetting(*this, "MusicVolume", value)) mMusicVolume = value / 100.0;
    if (ReadIntegerSetting(*this, "SfxVolume", value)) mSfxVolume = value / 100.0;
    if (ReadIntegerSetting(*this, "Muted", value)) mMuteCount = value;
    // Set to 1 here and back to 0 by WriteToRegistry, so a run that ends without that call leaves
    // the 1 in the store.
    WriteIntegerSetting(*this, "InProgress", 1);
}

namespace {
// The settings written together reach the file in one write.
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : mStore(store) { mStore.BeginBatch(); }
    // Ending the batch in the destructor covers every way out of the scope, an exception included.
    ~PreferenceBatch() { mStore.EndBatch(); }
    // A copy would end the same batch a second time.
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

private:
    PreferenceStore& mStore;
};
} // namespace

void NuzoAppBase::WriteToRegistry() {
    // Lives until the function returns, so all four writes below fall inside the batch.
    PreferenceBatch batch(Preferences());
    WriteIntegerSetting(*this, "MusicVolume", VolumeToPercent(mMusicVolume));
    WriteIntegerSetting(*this, "SfxVolume", VolumeToPercent(mSfxVolume));
    // The nesting depth is not stored: a count of 3 is saved as 1, and after the next start a
    // single Unmute is enough.
    WriteIntegerSetting(*this, "Muted", mMuteCount > 0 ? 1 : 0);
    WriteIntegerSetting(*this, "InProgress", 0);
}

// --- properties -----------------------------------------------------------------

void NuzoAppBase::SetString(const std::string& key, const std::wstring& value) { mProperties.SetString(key, value); }
// Properties live in mProperties, apart from the preference store; these setters do not call
// RegistryWrite.
void NuzoAppBase::SetBoolean(const std::string& key, bool value) { mProperties.SetBoolean(key, value); }
void NuzoAppBase::SetInteger(const std::string& key, int value) { mProperties.SetInteger(key, value); }
void NuzoAppBase::SetDouble(const std::string& key, double value) { mProperties.SetDouble(key, value); }

std::wstring NuzoAppBase::GetString(const std::string& key) { return mProperties.GetString(key); }

std::wstring NuzoAppBase::GetString(const std::string& key, const std::wstring& defaultValue) {
    return mProperties.GetString(key, defaultValue);
}

int NuzoAppBase::GetInteger(const std::string& key) { return mProperties.GetInteger(key); }

// --- volumes --------------------------------------------------------------------

double NuzoAppBase::GetMusicVolume() { return mMusicVolume; }
double NuzoAppBase::GetSfxVolume() { return mSfxVolume; }
bool NuzoAppBase::IsMuted() { return mMuteCount > 0; }

// The member keeps the wanted volume even while muted, and just the music interface is given 0.
// That is how Unmute can bring the old volume back. Without an interface the value is simply kept.
void NuzoAppBase::SetMusicVolume(double volume) {
    mMusicVolume = volume;
    if (mMusicInterface) mMusicInterface->SetVolume(IsMuted() ? 0.0f : static_cast<float>(volume));
}

void NuzoAppBase::SetSfxVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager) mSoundManager->SetVolume(IsMuted() ? 0.0 : volume);
}

// Without a sound manager the answer is 0.0, not the stored effects volume.
double NuzoAppBase::GetMasterVolume() { return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0; }

void NuzoAppBase::SetMasterVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager) mSoundManager->SetMasterVolume(volume);
}

// Mutes are counted, so two calls need two Unmute calls before sound returns. The setters receive
// the unchanged volumes to make them look at IsMuted again, which is why the count has to change
// first.
void NuzoAppBase::Mute(bool) {
    ++mMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void NuzoAppBase::Unmute(bool) {
    // An extra Unmute must not take the count below zero; from -1 the next Mute would reach just 0
    // and silence nothing.
    if (mMuteCount > 0) --mMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void NuzoAppBase::PlaySample(int id) {
    // No sound manager or no instance for the id means that nothing is played, without an error.
    SoundInstance* instance = mSoundManager ? mSoundManager->GetSoundInstance(id) : nullptr;
    if (instance) instance->Play(false, true);
}

void NuzoAppBase::PlaySample(int id, int pan) {
    SoundInstance* instance = mSoundManager ? mSoundManager->GetSoundInstance(id) : nullptr;
    if (!instance) return;
    // The pan is set before Play so that the sound starts at its place.
    instance->SetPan(pan);
    instance->Play(false, true);
}

} // namespace Nuzo

namespace Nuzo {

// --- audio session ----------------------------------------------------------------

std::unique_ptr<MusicInterface> NuzoAppBase::CreateMusicInterface() {
    // Both flags are read at this moment, so they must be set before the music interface is
    // created.
    return mAudioSetup.CreateMusicInterface(mMusicDisabled, mUseFmodBackend);
}

void NuzoAppBase::ActivateAudioSession() { mAudioSetup.ActivateAudioSession(); }

void NuzoAppBase::EnableMusic(bool on) { mAudioSetup.EnableMusic(on); }

void NuzoAppBase::GotFocus() { mAudioSetup.GotFocus(); }

void NuzoAppBase::LostFocus() {
    // Flushing first gets the lines logged so far out before the audio setup handles the lost
    // focus.
    QokLogger::Flush();
    mAudioSetup.LostFocus();
}

} // namespace Nuzo
