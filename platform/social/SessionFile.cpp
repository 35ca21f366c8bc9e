/*
 * Keeps session values in a preference store that is created on first access. Write and Remove
 * gather changes in one batch, and Synchronize ends it and deletes the file when neither session
 * value is left.
 */
#include "platform/social/SessionFile.h"

#include "NuzoAppFramework/log/DocumentsFolderGuard.h"

namespace Nuzo {

SessionFile::SessionFile(std::string path) : mPath(std::move(path)) {}

FilePreferenceStore& SessionFile::Store() const {
    if (!mStore) mStore.emplace(mPath, "your login to the social network");
    return *mStore;
}

std::optional<std::string> SessionFile::Read(const std::string& key) const {
    const PreferenceStore::Value* value = Store().Get(key);
    // A value stored as anything but text counts as absent.
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
}

// Changes wait for Synchronize, which writes them in one go.
void SessionFile::Write(const std::string& key, const std::string& value) {
    // Only the first change since the last Synchronize opens a batch; later ones join it.
    if (!mOpenBatch) Store().BeginBatch(), mOpenBatch = true;
    Store().Set(key, value);
}

void SessionFile::Remove(const std::string& key) {
    if (!mOpenBatch) Store().BeginBatch(), mOpenBatch = true;
    Store().Remove(key);
}

bool SessionFile::Synchronize() {
    // Without changes nothing is written and the file is not touched.
    if (!mOpenBatch) return true;
    mOpenBatch = false;
    if (!Store().EndBatch()) return false;
    // A session that has ended leaves no file behind.
    if (Read(kTokenKey) || Read(kExpiryKey)) return true;
    return RemoveOwnFile(mPath);
}

} // namespace Nuzo
