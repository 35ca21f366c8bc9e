/*
 * Builds the credential part of a game-server request as encoded text that callers can extend.
 * UrlForAction puts it behind the base URL as a query, while a POST takes CredentialFields as its
 * body and adds its own fields with AppendFields. The session is asked for at each call, so
 * nothing here holds on to a token.
 */
#include "source/online/ops/GameServerUrl.h"

#include "NetText/NetText.h"
#include "source/online/OnlineLog.h"

namespace Nuzo {

std::optional<std::string> CredentialFields(const GameServerContext& context, const std::string& action,
                                            uint64_t userId) {
    // An unset callback counts as an empty session, which the next test turns into none.
    SessionCredentials session = context.credentials ? context.credentials() : SessionCredentials{};
    if (userId == 0 || session.accessToken.empty()) return std::nullopt;
    return FormEncode({
        {"api", "graph"},
        {"action", action},
        {"user_id", std::to_string(userId)},
        {"oauth_token", session.accessToken},
        {"expires", std::to_string(session.expiry)},
        {"client_version", std::to_string(context.clientVersion)},
    });
}

std::optional<std::string> UrlForAction(const GameServerContext& context, const std::string& action,
                                        uint64_t userId) {
    std::optional<std::string> fields = CredentialFields(context, action, userId);
    if (!fields) {
        OnlineWarn("urlForAction", "Cannot form URL for action " + action + ".  There is no session.");
        return std::nullopt;
    }
    return context.server + "?" + *fields;
}

void AppendField(std::string& query, const std::string& key, const std::string& value) {
    // The separator goes in unconditionally, so the query must already hold a field.
    query += '&';
    query += PercentEncode(key);
    query += '=';
    query += PercentEncode(value);
}

void AppendFields(std::string& query, const RequestFields& fields) {
    for (const auto& [key, value] : fields) AppendField(query, key, value);
}

} // namespace Nuzo
