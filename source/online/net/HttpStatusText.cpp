/*
 * Looks a status up in a table of known codes and falls back to a phrase for its class of hundred.
 */
#include "source/online/net/HttpStatusText.h"

#include <map>

namespace Nuzo {

std::string HttpStatusText(int status) {
    // The table is built on the first call and shared by later ones.
    static const std::map<int, const char*> kTexts = {
        {200, "no error"}, {201, "created"}, {204, "no content"}, {301, "moved permanently"}, {302, "found"},
        {303, "see other"}, {304, "not modified"}, {307, "temporarily redirected"}, {400, "bad request"},
        {401, "unauthorized"}, {403, "forbidden"}, {404, "not found"}, {405, "method not allowed"},
        {408, "request timed out"}, {413, "request too large"}, {429, "too many requests"},
        {500, "internal server error"}, {501, "unimplemented"}, {502, "bad gateway"},
        {503, "service unavailable"}, {504, "gateway timed out"},
    };
    auto found = kTexts.find(status);
    if (found != kTexts.end()) return found->second;
    // Only codes missing from the table get here, so 404 keeps its own phrase while 418 becomes
    // "client error" and 599 "server error".
    if (status >= 500 && status < 600) return "server error";
    if (status >= 400 && status < 500) return "client error";
    if (status >= 300 && status < 400) return "redirected";
    if (status >= 200 && status < 300) return "success";
    return "informational";
}

} // namespace Nuzo
