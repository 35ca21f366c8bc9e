// Reading and writing "profile.dat": magic, version and the fields in a fixed
// order, little-endian, no padding. Versions 3 and 4 lack statistic 18 and
// store the tables of modes 0 and 1 only; versions up to 5 predate the
// new-content marker (hint 9), which they load as done.

#include "Common/OwnFileReader.h"
#include "NuzoAppFramework/app/FileIO.h"
#include "NuzoAppFramework/core/Buffer.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "source/profile/Profile.h"
#include "source/profile/ProfileReader.h"

#include <bit>
#include <climits>
#include <cmath>
#include <utility>

namespace Nuzo {

namespace {
constexpr int kOldestVersion = 3;
constexpr int kNewContentHint = 9;

// Stored volumes outside 0 to 1 (or not numbers) would reach the mixer as
// they are: take the nearest bound, or the default for a non-number.
double ClampVolume(double volume, double fallback) {
    if (std::isnan(volume)) return fallback;
    return std::fmin(1.0, std::fmax(0.0, volume));
}

void LogProfileWarning(const std::string& line) { QokLogger::Warn(__LINE__, "Profile::Load", line); }

void WriteDouble(Buffer& buffer, double value) {
    auto bits = std::bit_cast<uint64_t>(value);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    buffer.WriteBytes(bytes, 8);
}
} // namespace

void Profile::MoveAside(const std::string& reason) {
    mMovedAsidePath = NuzoCommon::KeepDamagedFileAside(mFilePath, reason, LogProfileWarning);
}

void Profile::Load() {
    // Only a regular file of plausible size is read: a pipe would block, a
    // folder has no bytes and a huge file is no profile.
    const NuzoCommon::OwnFileRead file =
        NuzoCommon::ReadOwnFile(mFilePath, kMaxFileBytes, "the profile starts anew", LogProfileWarning);
    mMovedAsidePath = file.movedAsideTo;
    if (!file.Read()) return;
    Buffer buffer;
    buffer.SetData(file.bytes.data(), static_cast<int32_t>(file.bytes.size()));
    ProfileReader reader(buffer);
    uint32_t magic = 0;
    int32_t version = 0;
    if (!reader.Unsigned(magic) || !reader.Long(version)) {
        mLoadedDamaged = true;
        MoveAside("is too short to be a profile; the profile starts anew");
        return;
    }
    if (magic != kMagic || version < kOldestVersion) {
        MoveAside("is not a profile this game reads; the profile starts anew");
        return;
    }
    if (!ReadFields(buffer, version)) {
        mLoadedDamaged = true;
        MoveAside("is cut short; its missing fields keep their defaults");
    } else if (version > kVersion) {
        // Read as far as this version knows it; saving would drop the rest.
        MoveAside("is from a newer version; it is read as this version's profile");
    }
    mSfxVolume = ClampVolume(mSfxVolume, kDefaultSfxVolume);
    mMusicVolume = ClampVolume(mMusicVolume, kDefaultMusicVolume);
}

void Profile::CountUp(int& counter) {
    if (counter < INT_MAX) ++counter;
}

bool Profile::ReadFields(const Buffer& buffer, int version) {
    // The buffer's read position is past the magic and the version.
    ProfileReader in(buffer);
    // Marked done in memory only: reading a profile writes nothing.
    if (in.Unsigned(mHintFlags) && version <= 5) mHintFlags |= 1u << kNewContentHint;
    in.Long(mGamesPlayed);
    in.Double(mSfxVolume);
    in.Double(mMusicVolume);
    const bool oldLayout = version <= 4;
    const int stats = oldLayout ? kNumStats - 1 : kNumStats;
    for (int i = 0; i < stats; ++i) in.Long(mStats[i]);
    const int modes = oldLayout ? 2 : kNumModes;
    for (int mode = 0; mode < modes; ++mode) {
        for (HighScoreEntry& entry : mScores[mode]) {
            HighScoreEntry read;
            // A place is taken only when all three of its fields are there.
            if (in.String(read.name) && in.Long(read.score) && in.Long(read.extra)) entry = std::move(read);
        }
    }
    in.Long(mLastScorePos[0]);
    in.Long(mLastScorePos[1]);
    in.Long(mMusicOff);
    in.Long(mLastMode);
    in.String(mLastName);
    in.Flag(mAutoRenewBoosts);
    in.Long(mClassicPlayTicks);
    in.Long(mTurboPlayTicks);
    in.Long(mTurboPortraitTicks);
    in.Long(mTurboLandscapeTicks);
    return !in.Truncated();
}

void Profile::WriteTo(Buffer& buffer) const {
    buffer.WriteLong(static_cast<int32_t>(kMagic));
    buffer.WriteLong(kVersion);
    buffer.WriteLong(static_cast<int32_t>(mHintFlags));
    buffer.WriteLong(mGamesPlayed);
    WriteDouble(buffer, mSfxVolume);
    WriteDouble(buffer, mMusicVolume);
    for (int stat : mStats) buffer.WriteLong(stat);
    for (const auto& table : mScores) {
        for (const HighScoreEntry& entry : table) {
            buffer.WriteUTF8String(entry.name);
            buffer.WriteLong(entry.score);
            buffer.WriteLong(entry.extra);
        }
    }
    buffer.WriteLong(mLastScorePos[0]);
    buffer.WriteLong(mLastScorePos[1]);
    buffer.WriteLong(mMusicOff);
    buffer.WriteLong(mLastMode);
    buffer.WriteUTF8String(mLastName);
    buffer.WriteByte(mAutoRenewBoosts ? 1 : 0);
    buffer.WriteLong(mClassicPlayTicks);
    buffer.WriteLong(mTurboPlayTicks);
    buffer.WriteLong(mTurboPortraitTicks);
    buffer.WriteLong(mTurboLandscapeTicks);
}

bool Profile::Save() {
    Buffer buffer;
    WriteTo(buffer);
    // A failure is said by the write itself, once for a run of failures,
    // and with what it loses when it is the last.
    ProfileParts now = PartsOf(*this);
    if (!WriteWholeFileAtomically(mFilePath, buffer.GetDataPtr(), static_cast<unsigned long>(buffer.GetDataLen()),
                                  ChangedPartsWords(now, mInFile)))
        return false;
    mInFile = std::move(now);
    return true;
}

} // namespace Nuzo
