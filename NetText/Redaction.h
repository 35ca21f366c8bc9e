#pragma once
// The one filter every log line and console print about requests passes
// through: it hides session tokens, store receipts and secrets, whether they
// stand in a query or form ("oauth_token=...") or in JSON ("receipt": "...").

#include <string>

namespace Nuzo {

// The text with the value of every sensitive key replaced by "[hidden]".
std::string Redact(const std::string& text);

} // namespace Nuzo
