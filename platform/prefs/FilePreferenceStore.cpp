#include "platform/prefs/FilePreferenceStore.h"

#include "Common/AtomicFile.h"
#include "Common/FileBackup.h"
#include "Common/RegularFile.h"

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


} // namespace

FilePreferenceStore::FilePreferenceStore(std::string filePath) : mFilePath(std::move(filePath)) { Load(); }

void FilePreferenceStore::Load() {
    std::string text;
    const NuzoCommon::FileReadStatus status = NuzoCommon::ReadRegularFile(mFilePath, kMaxFileBytes, text);
    if (status != NuzoCommon::FileReadStatus::kOk) {
        if (status != NuzoCommon::FileReadStatus::kMissing) mMovedAsidePath = NuzoCommon::MoveAsideAsBackup(mFilePath);
        return;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > kMaxLineBytes) continue;
        std::istringstream fields(line);
        std::string kind, keyHex, valueText, key;
        if (!(fields >> kind >> keyHex >> valueText) || !FromHex(keyHex, key) || key.empty()) continue;
        std::string raw;
        if (kind == "s" && FromHex(valueText, raw)) {
            mValues[key] = raw;
        } else if (kind == "b" && FromHex(valueText, raw)) {
            mValues[key] = Bytes(raw.begin(), raw.end());
        } else if (kind == "i") {
            char* end = nullptr;
            errno = 0;
            long long v = std::strtoll(valueText.c_str(), &end, 10);
            if (errno == 0 && end && *end == '\0' && v >= INT32_MIN && v <= INT32_MAX)
                mValues[key] = static_cast<int32_t>(v);
        }
    }
}

bool FilePreferenceStore::Save() const {
    std::string content;
    for (const auto& [key, value] : mValues) {
        if (const auto* s = std::get_if<std::string>(&value))
            content += "s " + ToHex(key) + " " + ToHex(*s) + "\n";
        else if (const auto* i = std::get_if<int32_t>(&value))
            content += "i " + ToHex(key) + " " + std::to_string(*i) + "\n";
        else if (const auto* b = std::get_if<Bytes>(&value))
            content += "b " + ToHex(key) + " " + ToHex(b->data(), b->size()) + "\n";
    }
    return NuzoCommon::WriteFileAtomically(mFilePath, content.data(), content.size());
}

const FilePreferenceStore::Value* FilePreferenceStore::Get(const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

bool FilePreferenceStore::Set(const std::string& key, Value value) {
    if (key.empty()) return false;
    mValues[key] = std::move(value);
    return Changed();
}

bool FilePreferenceStore::Remove(const std::string& key) {
    if (mValues.erase(key) == 0) return true;
    return Changed();
}

bool FilePreferenceStore::Changed() {
    mUnsaved = true;
    if (mBatchDepth > 0) return true;
    mUnsaved = !Save();
    return !mUnsaved;
}

bool FilePreferenceStore::EndBatch() {
    if (mBatchDepth > 0) --mBatchDepth;
    if (mBatchDepth > 0 || !mUnsaved) return true;
    mUnsaved = !Save();
    return !mUnsaved;
}

} // namespace Nuzo
