#pragma once
// What the test proxies in front of the local servers share: a request
// passed on to the servers as it came, and their answer taken back.

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace ZrTest {

// Passes the request on to the upstream servers ("http://127.0.0.1:<port>")
// and puts their answer in response; 502 when they cannot be reached.
void PassOn(const std::string& upstream, const httplib::Request& request, httplib::Response& response);

} // namespace ZrTest
