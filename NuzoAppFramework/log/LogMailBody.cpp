#include "NuzoAppFramework/log/LogMailBody.h"

#include "Common/CommonConversions.h"
#include "Common/RegularFile.h"

#include <algorithm>

namespace Nuzo {

namespace {

// A log that grew past this is no longer mailed whole.
constexpr size_t kMaxLogBytes = size_t{8} << 20;

void AppendLogBlock(std::string& body, const char* number, const std::string& text) {
    body += std::string("\n\n\n<BEGIN LOG") + number + ">\n" + text + "\n<END LOG" + number + ">";
}

// Valid when decoding reaches the end and encoding gives the same bytes back
// (the decoder stops at the first bad sequence).
bool IsValidUtf8(const std::string& bytes) {
    return NuzoCommon::WStringToUTF8String(NuzoCommon::UTF8StringToWString(bytes)) == bytes;
}

} // namespace

std::string LogMailBody::Compose(const LogMailContents& contents) {
    std::string hardware = contents.hardwareModel;
    std::replace(hardware.begin(), hardware.end(), ',', '.');

    std::string body = "Dear Quokka, Attached is the connection log for Videzidur Turbo.";
    body += "\n\n\n<BEGIN MESSAGE>";
    body += "\nHARDWARE VERSION: " + hardware;
    body += "\nOS VERSION: " + contents.systemVersion;
    body += "\nBUILD VERSION: " + contents.buildVersion;
    AppendLogBlock(body, "1", contents.log1);
    if (contents.log2) AppendLogBlock(body, "2", *contents.log2);
    if (contents.log3) AppendLogBlock(body, "3", *contents.log3);
    body += "\n\n\n<END MESSAGE>";
    return body;
}

bool LogMailBody::ReadLogText(const std::string& path, std::string* text) {
    std::string bytes;
    // The logs are the program's own files: a link there is not read through.
    if (NuzoCommon::ReadRegularFile(path, kMaxLogBytes, bytes, NuzoCommon::LinkPolicy::kRefuse) !=
        NuzoCommon::FileReadStatus::kOk)
        return false;
    if (!IsValidUtf8(bytes)) return false;
    *text = std::move(bytes);
    return true;
}

} // namespace Nuzo
