/*
 * Keeps the preferences in a map and mirrors them to a text file. The constructor loads the file
 * line by line; Set and Remove change the map and end in Changed, which saves at once or, inside a
 * batch, leaves the write to the outermost EndBatch. mUnsaved marks a write still owed, and
 * mInFile is a copy of what the file last held, from which a save works out what a failure would
 * lose.
 */
#include "platform/prefs/FilePreferenceStore.h"

#include "Common/OwnFileReader.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Nuzo {

namespace {

// Two lowercase digits per byte, high half first: 0x4A becomes "4a". FromHex accepts no uppercase,
// so the digits must stay lowercase.
std::string ToHex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2 + 1);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0xF]);
    }
    return out.empty() ? "-" : out; // "-" marks an empty value so every line has three fields
}

// Undoes ToHex. An odd length or a foreign character gives false, and out may then hold the bytes
// decoded so far.
bool FromHex(const std::string& text, std::string& out) {
    out.clear();
    if (text == "-") return true;
    if (text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>((hi << 4) | lo));
    }
    return true;
}

std::string ToHex(const std::string& s) { return ToHex(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

// Only the file's name and what happened: never a value, which may be a
// session token.
void LogPreferenceWarning(const std::string& line) { QokLogger::Warn(__LINE__, "FilePreferenceStore::Load", line); }

} // namespace

FilePreferenceStore::FilePreferenceStore(std::string filePath, PreferenceWords words)
    : mFilePath(std::move(filePath)), mWords(std::move(words)) {
    Load();
}

void FilePreferenceStore::Load() {
    const NuzoCommon::OwnFileRead file =
        NuzoCommon::ReadOwnFile(mFilePath, kMaxFileBytes, "the store starts empty", LogPreferenceWarning);
    mMovedAsidePath = file.movedAsideTo;
    if (!file.Read()) return;
    std::istringstream in(file.bytes);
    std::string line;
    int unreadLines = 0;
    while (std::getline(in, line)) {
        if (!ReadLine(line)) ++unreadLines;
    }
    // A write would drop what could not be read: the file as it is goes
    // aside, and the readable values are written back at once.
    if (unreadLines == 0) {
        // Every line was read, so the map equals the file and later saves are compared with it.
        mInFile = mValues;
        return;
    }
    mMovedAsidePath = NuzoCommon::KeepDamagedFileAside(
        mFilePath, "holds " + std::to_string(unreadLines) + " line(s) that cannot be read; the others are kept",
        LogPreferenceWarning);
    // Without a path the damaged file was not moved, and writing would replace it. mInFile is
    // still empty here, so if this write fails every value outside the bookkeeping keys counts as
    // unsaved.
    if (!mValues.empty() && !mMovedAsidePath.empty()) Save();
}

// Expects three fields parted by whitespace; an empty key is refused, as in Set. When a key
// appears on several lines, the last readable one wins.
bool FilePreferenceStore::ReadLine(const std::string& line) {
    if (line.size() > kMaxLineBytes) return false;
    std::istringstream fields(line);
    std::string kind, keyHex, valueText, key;
    if (!(fields >> kind >> keyHex >> valueText) || !FromHex(keyHex, key) || key.empty()) return false;
    std::string raw;
    if (kind == "s" && FromHex(valueText, raw)) {
        mValues[key] = raw;
        return true;
    }
    if (kind == "b" && FromHex(valueText, raw)) {
        mValues[key] = Bytes(raw.begin(), raw.end());
        return true;
    }
    if (kind != "i") return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(valueText.c_str(), &end, 10);
    // errno catches numbers too big for long long, *end catches trailing characters as in "12x",
    // and the range test catches the rest: 2147483648 parses but does not fit an int32_t.
    if (errno != 0 || end == nullptr || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    mValues[key] = static_cast<int32_t>(v);
    return true;
}

std::string FilePreferenceStore::UnsavedWords() const {
    auto differs = [this](const std::map<std::string, Value>& from, const std::map<std::string, Value>& to) {
        for (const auto& [key, value] : from) {
            if (mWords.bookkeeping.count(key) != 0) continue;
            const auto other = to.find(key);
            if (other == to.end() || !(other->second == value)) return true;
        }
        return false;
    };
    // Both directions are needed: the first finds added or changed values, the second finds keys
    // removed since the last write.
    return differs(mValues, mInFile) || differs(mInFile, mValues) ? mWords.keeps : std::string();
}

bool FilePreferenceStore::Save() {
    std::string content;
    for (const auto& [key, value] : mValues) {
        if (const auto* s = std::get_if<std::string>(&value))
            content += "s " + ToHex(key) + " " + ToHex(*s) + "\n";
        else if (const auto* i = std::get_if<int32_t>(&value))
            content += "i " + ToHex(key) + " " + std::to_string(*i) + "\n";
        else if (const auto* b = std::get_if<Bytes>(&value))
            content += "b " + ToHex(key) + " " + ToHex(b->data(), b->size()) + "\n";
    }
    // UnsavedWords must be asked before mInFile is updated, and mInFile changes only after a
    // successful write, so after a failure the difference still shows next time.
    if (!SaveOwnFile(mFilePath, content.data(), content.size(), 0600, UnsavedWords())) return false;
    mInFile = mValues;
    return true;
}

const FilePreferenceStore::Value* FilePreferenceStore::Get(const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

bool FilePreferenceStore::Set(const std::string& key, Value value) {
    if (key.empty()) return false;
    // value is passed as a copy because it is still needed below when the key already exists.
    auto [entry, added] = mValues.try_emplace(key, value);
    if (!added) {
        // An equal value changes nothing; a write still waiting is tried again.
        if (entry->second == value && !mUnsaved) return true;
        entry->second = std::move(value);
    }
    return Changed();
}

bool FilePreferenceStore::Remove(const std::string& key) {
    // A key that is not there counts as removed, and nothing is written.
    if (mValues.erase(key) == 0) return true;
    return Changed();
}

// Inside a batch the answer is true before anything is written; a failure shows only in EndBatch.
// A failed save leaves mUnsaved set, so the next change, or a Set of an equal value, tries again.
bool FilePreferenceStore::Changed() {
    mUnsaved = true;
    if (mBatchDepth > 0) return true;
    mUnsaved = !Save();
    return !mUnsaved;
}

// Only the outermost call writes: going from depth 2 to 1 returns true at once. A call without a
// matching BeginBatch leaves the depth at 0 and merely retries a write still owed.
bool FilePreferenceStore::EndBatch() {
    if (mBatchDepth > 0) --mBatchDepth;
    if (mBatchDepth > 0 || !mUnsaved) return true;
    mUnsaved = !Save();
    return !mUnsaved;
}

} // namespace Nuzo
