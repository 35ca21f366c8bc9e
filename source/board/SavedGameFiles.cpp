#include "source/board/SavedGameFiles.h"

#include "source/board/BoardServices.h"

#include <sys/stat.h>

namespace Nuzo {

std::string SavedGameFileName(const std::string& documentsDir, int mode) {
    const char* name = nullptr;
    switch (mode) {
    case 0: name = "normal.sav"; break;
    case 1: name = "timed.sav"; break;
    case 3: name = "endless.sav"; break;
    default: return {};
    }
    if (documentsDir.empty())
        return {};
    const bool hasSeparator = documentsDir.back() == '/';
    return documentsDir + (hasSeparator ? "" : "/") + name;
}

std::string GetSavedGameFileName(const BoardServices& services) {
    return SavedGameFileName(services.DocumentsDir(), services.GameMode());
}

bool HasSavedGame(const BoardServices& services) { return SavedGameFileExists(GetSavedGameFileName(services)); }

bool SavedGameFileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace Nuzo
