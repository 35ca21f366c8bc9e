/*
 * Translates between HTTP and the social network's forms of data. Replies are sorted into errors
 * and results, form fields are encoded into a POST, and callback addresses are split into decoded
 * parameters. Parameter parsing skips what it can't decode, so callers have to cope with absent
 * names.
 */
#include "platform/social/SocialReply.h"

#include "platform/net/NetText.h"

namespace Nuzo {

namespace {

// The server's "error" map (graph) or "error_code" and "error_msg" (REST).
bool ReadErrorMap(const Json& reply, SocialError& error) {
    // An "error" member that is not an object does not count here, and the REST form is tried
    // next.
    if (const Json* map = JsonMember(reply, "error"); JsonIsObject(map)) {
        error.type = JsonText(JsonMember(*map, "type"));
        error.message = JsonText(JsonMember(*map, "message"));
        return true;
    }
    if (const Json* code = JsonMember(reply, "error_code"); code != nullptr) {
        error.type = "RESTException";
        error.message = JsonText(JsonMember(reply, "error_msg"));
        return true;
    }
    return false;
}

// Splits "a=1&b&c=x=y" into a "1", b "" and c "x=y": only the first '=' separates, and a name
// without one gets an empty value. Empty pieces, as in "a=1&&b=2", are skipped.
void AddParameters(const std::string& text, std::map<std::string, std::string>& into) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        size_t equals = pair.find('=');
        if (!pair.empty()) {
            std::optional<std::string> key = PercentDecode(pair.substr(0, equals));
            std::optional<std::string> value =
                PercentDecode(equals == std::string::npos ? std::string() : pair.substr(equals + 1));
            // A name that comes again overwrites the earlier value.
            if (key && value) into[*key] = *value;
        }
        start = end + 1;
    }
}

} // namespace

std::variant<SocialResult, SocialError> ReadSocialReply(const HttpResult& reply) {
    SocialError error;
    // Without a reply there is no status to report, so only the description is filled in.
    if (reply.outcome != HttpResult::Outcome::Replied) {
        error.description = reply.error.empty() ? "The request did not complete" : reply.error;
        return error;
    }
    std::optional<Json> parsed = ParseJson(reply.body);
    bool structured = parsed && (parsed->is_object() || parsed->is_array());
    // Checked before the status, so an error map sent with status 200 is still an error, and one
    // sent with 400 keeps the server's type and message.
    if (structured && parsed->is_object() && ReadErrorMap(*parsed, error)) {
        error.code = reply.status;
        error.description = "The social network refused the request (" + error.type + ")";
        return error;
    }
    if (reply.status != 200) {
        error.code = reply.status;
        error.description = "The social network answered with status " + std::to_string(reply.status);
        return error;
    }
    SocialResult result;
    // A bare JSON value such as true or 12 is not structured and stays in raw as the bytes
    // received.
    if (structured) result.json = std::move(parsed);
    else result.raw = reply.body;
    return result;
}

HttpRequest FormPost(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = FormEncode(fields);
    return request;
}

std::map<std::string, std::string> CallbackParameters(const std::string& url) {
    std::map<std::string, std::string> parameters;
    size_t fragment = url.find('#');
    size_t query = url.find('?');
    // A '?' behind the '#' belongs to the fragment. In "cb?a=1#b=2" the marks stand at 2 and 6, so
    // the query is the 6 - 2 - 1 = 3 characters "a=1".
    if (query != std::string::npos && (fragment == std::string::npos || query < fragment)) {
        AddParameters(url.substr(query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1),
                      parameters);
    }
    // Read last, so the fragment wins where both carry the same name.
    if (fragment != std::string::npos) AddParameters(url.substr(fragment + 1), parameters);
    return parameters;
}

} // namespace Nuzo
