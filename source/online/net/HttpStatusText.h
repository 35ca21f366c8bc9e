#pragma once
// The standard reason phrase of an HTTP status code, for error reasons and
// connection reports.

#include <string>

namespace Nuzo {

// "not found" for 404 and so on, lower case; "server error" or "client error"
// by class for codes without a phrase of their own.
std::string HttpStatusText(int status);

} // namespace Nuzo
