#pragma once
// The social-network session kept between runs: the preference values
// "accessToken" and "expirationDate" in a preference file of their own,
// which only the user can read (mode 0600) and which never holds anything
// but the session. Once both values are removed (the logout), the file is
// removed too.
//
// The file is read at its first use, not when the object is made: the
// program makes it before its log file is open, and a damaged session file
// that is moved aside (FilePreferenceStore) is named in that file.

#include "platform/prefs/FilePreferenceStore.h"
#include "source/online/social/SocialClient.h"

#include <optional>
#include <string>

namespace Nuzo {

class SessionFile : public SessionPreferences {
public:
    explicit SessionFile(std::string path);

    std::optional<std::string> Read(const std::string& key) const override;
    void Write(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    bool Synchronize() override;

    static constexpr const char* kTokenKey = "accessToken";
    static constexpr const char* kExpiryKey = "expirationDate";

private:
    FilePreferenceStore& Store() const;

    std::string mPath;
    mutable std::optional<FilePreferenceStore> mStore;
    bool mOpenBatch = false;
};

} // namespace Nuzo
