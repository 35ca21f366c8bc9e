/*
 * Reads a file the program keeps for itself and, when it is there but yields no bytes, has
 * KeepDamagedFileAside rename it and log one line. Owners call that function directly when the
 * bytes arrived but turn out damaged.
 */
#include "Common/OwnFileReader.h"

#include "Common/FileBackup.h"

namespace NuzoCommon {

OwnFileRead ReadOwnFile(const std::string& path, size_t maxBytes, const std::string& consequence, const FileLog& log) {
    OwnFileRead read;
    read.status = ReadRegularFile(path, maxBytes, read.bytes, LinkPolicy::kRefuse);
    // Links, pipes and files over maxBytes pass this line too, with bytes left empty.
    if (read.status == FileReadStatus::kOk || read.status == FileReadStatus::kMissing) return read;
    read.movedAsideTo = KeepDamagedFileAside(
        path, std::string("cannot be read (") + DescribeFileReadStatus(read.status) + "); " + consequence, log);
    return read;
}

std::string KeepDamagedFileAside(const std::string& path, const std::string& reason, const FileLog& log) {
    // Renaming moves a link or a pipe itself, never what a link points to.
    std::string backup = MoveAsideAsBackup(path);
    const std::string kept = backup.empty() ? "; it could not be moved aside" : "; it was kept as " + backup;
    if (log) log(path + " " + reason + kept);
    return backup;
}

} // namespace NuzoCommon
