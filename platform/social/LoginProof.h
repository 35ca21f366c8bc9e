#pragma once
// The one-time values of a login through the browser: the state that ties
// the browser's answer to the attempt that asked, and the proof key (PKCE,
// method "S256") that ties the one-time code in that answer to this program:
// the login page is given only the challenge, the SHA-256 of the verifier,
// and the code is worth a session only together with the verifier.

#include <string>

namespace Nuzo {

// 32 random hexadecimal digits.
std::string NewLoginState();
// 64 random characters of the unreserved set (letters, digits, "-._~").
std::string NewCodeVerifier();
// The verifier's SHA-256 in unpadded Base64url.
std::string CodeChallenge(const std::string& verifier);

} // namespace Nuzo
