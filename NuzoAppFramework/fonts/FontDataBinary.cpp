// Loading a font data from a binary font file (".dat").
#include <string>
#include <vector>

#include "Common/Diagnostics.h"
#include "Common/RegularFile.h"
#include "NuzoAppFramework/fonts/FontBinaryReader.h"
#include "NuzoAppFramework/fonts/FontData.h"

namespace Nuzo {

// The application is stored first because the reader passes it to the image loader for every
// layer. A file that cannot be read within the size limit gets a message here; a malformed one
// just returns false and leaves mLoaded false.
bool FontData::LoadBinary(NuzoAppBase* app, const std::string& path) {
    mApp = app;
    std::string bytes;
    const auto read = NuzoCommon::ReadFileWithinLimit(path, NuzoCommon::kMaxFontFileBytes, bytes);
    if (read != NuzoCommon::FileReadStatus::kOk) {
        NuzoCommon::PrintDiagnostic("FontData::LoadBinary: Unable to open font file <%s>\n", path.c_str());
        mLoaded = false;
        return false;
    }
    mLoaded = FontBinaryReader::Read(std::vector<uint8_t>(bytes.begin(), bytes.end()), this);
    return mLoaded;
}

} // namespace Nuzo
