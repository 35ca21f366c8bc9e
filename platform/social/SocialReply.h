#pragma once
// How a reply of the social network reads: a result (a JSON object or array,
// else the bytes as they came) or an error with the server's "error" map.

#include "source/online/net/HttpTransport.h"
#include "source/online/social/SocialClient.h"

#include <map>
#include <string>
#include <variant>

namespace Nuzo {

std::variant<SocialResult, SocialError> ReadSocialReply(const HttpResult& reply);

// The parameters of a callback URL: its query and its fragment, decoded; a
// parameter that does not decode is left out.
std::map<std::string, std::string> CallbackParameters(const std::string& url);

} // namespace Nuzo
