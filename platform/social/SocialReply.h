#pragma once
// The social network's messages: how a reply reads (a result, a JSON object
// or array, else the bytes as they came; or an error with the server's
// "error" map), a form POST, and the parameters of a callback.

#include "source/online/net/HttpTransport.h"
#include "source/online/social/SocialClient.h"

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Nuzo {

std::variant<SocialResult, SocialError> ReadSocialReply(const HttpResult& reply);

// A form POST: the fields in the body, never in the address.
HttpRequest FormPost(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);

// The parameters of a callback URL: its query and its fragment, decoded; a
// parameter that does not decode is left out.
std::map<std::string, std::string> CallbackParameters(const std::string& url);

} // namespace Nuzo
