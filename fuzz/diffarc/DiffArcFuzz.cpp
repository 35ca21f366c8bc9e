// Reads arbitrary input as a difference package "update.pca". A package
// that reads cleanly is applied to a small content folder of this process,
// so the instructions' path checks and digests run as well; nothing may be
// written outside that folder.

#include "Common/CommonConversions.h"
#include "Common/CommonPaths.h"
#include "DiffArcLib/Archive.h"
#include "DiffArcLib/WorkFolders.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A folder of this process, refilled before every apply and removed at exit.
const std::string& ContentFolder() {
    static const std::string folder = [] {
        std::optional<std::string> made = DiffArchive::MakeWorkFolder(P_tmpdir, "zr-fuzz-diffarc-");
        static std::string removeAtExit = made.value_or("");
        std::atexit([] { DiffArchive::RemoveTree(removeAtExit); });
        return removeAtExit + "/content";
    }();
    return folder;
}

void RefillContentFolder() {
    const std::string& folder = ContentFolder();
    DiffArchive::RemoveTree(folder);
    NuzoCommon::MkDir(folder + "/feed");
    if (FILE* file = std::fopen((folder + "/feed/more_games.xml").c_str(), "wb")) {
        std::fputs("<games/>", file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = ZrFuzz::WriteFuzzInputFile(data, size);
    DiffArchive::Archive archive;
    if (!archive.LoadFromFile(NuzoCommon::UTF8StringToWString(path))) return 0;
    RefillContentFolder();
    archive.RunInstructions(NuzoCommon::UTF8StringToWString(ContentFolder()));
    return 0;
}
