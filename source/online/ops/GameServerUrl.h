#pragma once
// The credentials every game-server request carries, as a query (GET) or a
// form body (POST). Each key and value is percent-encoded on its own, so a
// token, a Base64 receipt or a server-given id holding "&", "=" or "+"
// reaches the server as it is.

#include "source/online/ops/GameServerContext.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

using RequestFields = std::vector<std::pair<std::string, std::string>>;

// "api=graph&action=..&user_id=..&oauth_token=..&expires=..&client_version=..",
// or none (with the warning logged by the caller) when the user id is 0 or
// there is no session token.
std::optional<std::string> CredentialFields(const GameServerContext& context, const std::string& action,
                                            uint64_t userId);

// The GET URL of an action for the user; none when there is no session
// (logs "Cannot form URL for action ...").
std::optional<std::string> UrlForAction(const GameServerContext& context, const std::string& action,
                                        uint64_t userId);

// Appends "&key=value", both encoded.
void AppendField(std::string& query, const std::string& key, const std::string& value);
void AppendFields(std::string& query, const RequestFields& fields);

} // namespace Nuzo
