#pragma once
// The per-application preference store: values by key, each a string, a
// 32-bit integer or a byte block, kept in one small text file.
//
// Every Set writes the whole file to a temporary name (mode 0600) and renames
// it over the old one, so a crash or a full disk never leaves half a file and
// a failed write keeps the previous file. The store may hold a session token:
// it never logs or prints values.
//
// File format, one entry per line: <kind> <key-hex> <value>, where kind is
// "s" (UTF-8 text, hex), "i" (decimal integer) or "b" (bytes, hex). Hex keeps
// any key or value on one line without escaping rules.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Nuzo {

class PreferenceStore {
public:
    using Bytes = std::vector<uint8_t>;
    using Value = std::variant<std::string, int32_t, Bytes>;

    // Loads the file when it exists; a missing or damaged file gives an empty
    // store (damaged lines are skipped).
    explicit PreferenceStore(std::string filePath);

    const std::string& FilePath() const { return mFilePath; }

    // The value of the key, or nullptr when there is none.
    const Value* Get(const std::string& key) const;
    // Sets the value and writes the file at once; false when the file could
    // not be written (the value is kept in memory all the same).
    bool Set(const std::string& key, Value value);
    bool Remove(const std::string& key);

private:
    void Load();
    bool Save() const;

    std::string mFilePath;
    std::map<std::string, Value> mValues;
};

} // namespace Nuzo
