// Loading a font data from a binary font file (".dat").
#include <cstdio>
#include <memory>

#include "Common/Diagnostics.h"
#include "Common/RegularFile.h"
#include "NuzoAppFramework/fonts/FontBinaryReader.h"
#include "NuzoAppFramework/fonts/FontData.h"

namespace Nuzo {

namespace {

// A font file is small; anything larger than this is not one.
constexpr long kMaxFontFileBytes = 64L * 1024 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, or false when it cannot be read or is implausibly large.
bool ReadWholeFile(std::FILE* file, std::vector<uint8_t>* bytes) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file);
    if (size < 0 || size > kMaxFontFileBytes || std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    bytes->resize(static_cast<size_t>(size));
    return std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
}

} // namespace

bool FontData::LoadBinary(NuzoAppBase* app, const std::string& path) {
    mApp = app;
    std::unique_ptr<std::FILE, FileCloser> file(NuzoCommon::OpenRegularFileStream(path));
    if (!file) {
        NuzoCommon::PrintDiagnostic("FontData::LoadBinary: Unable to open font file <%s>\n", path.c_str());
        mLoaded = false;
        return false;
    }
    std::vector<uint8_t> bytes;
    mLoaded = ReadWholeFile(file.get(), &bytes) && FontBinaryReader::Read(bytes, this);
    return mLoaded;
}

} // namespace Nuzo
