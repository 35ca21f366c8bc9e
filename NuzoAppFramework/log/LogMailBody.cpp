#include "NuzoAppFramework/log/LogMailBody.h"

#include "Common/CommonConversions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Nuzo {

namespace {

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    std::string bytes = content.str();
    if (!IsValidUtf8(bytes)) return false;
    *text = std::move(bytes);
    return true;
}

} // namespace Nuzo
