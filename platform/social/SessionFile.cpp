#include "platform/social/SessionFile.h"

namespace Nuzo {

SessionFile::SessionFile(const std::string& path) : mStore(path) {}

std::optional<std::string> SessionFile::Read(const std::string& key) const {
    const PreferenceStore::Value* value = mStore.Get(key);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
}

// Changes wait for Synchronize, which writes them in one go.
void SessionFile::Write(const std::string& key, const std::string& value) {
    if (!mOpenBatch) mStore.BeginBatch(), mOpenBatch = true;
    mStore.Set(key, value);
}

void SessionFile::Remove(const std::string& key) {
    if (!mOpenBatch) mStore.BeginBatch(), mOpenBatch = true;
    mStore.Remove(key);
}

bool SessionFile::Synchronize() {
    if (!mOpenBatch) return true;
    mOpenBatch = false;
    return mStore.EndBatch();
}

} // namespace Nuzo
