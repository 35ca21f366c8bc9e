/*
 * Repeats one request against another server with a client made for this call, then copies back
 * the status, the body and a few headers.
 */
#include "tests/platform/main/ProxyPassOn.h"

#include <httplib.h>

namespace ZrTest {

void PassOn(const std::string& upstream, const httplib::Request& request, httplib::Response& response) {
    httplib::Client client(upstream);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    for (const char* name : {"Content-Type", "Authorization", "Accept"}) {
        if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
    }
    httplib::Result result = request.method == "POST"
                                 ? client.Post(request.target, headers, request.body,
                                               request.get_header_value("Content-Type"))
                                 : client.Get(request.target, headers);
    // An empty result means no HTTP answer came, as on a refused connection or a timeout; an
    // upstream 500 is an answer and goes through below.
    if (!result) {
        response.status = 502;
        return;
    }
    response.status = result->status;
    for (const auto& [name, value] : result->headers) {
        if (name == "Location" || name == "Set-Cookie") response.set_header(name, value);
    }
    response.set_content(result->body, result->get_header_value("Content-Type"));
}

} // namespace ZrTest
