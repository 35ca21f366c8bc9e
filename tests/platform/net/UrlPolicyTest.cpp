/*
 * Runs a table of URLs through JudgeUrl and compares each verdict with the expected one, then
 * checks that UrlRefusal gives a text exactly when the verdict is not Fetched.
 */
#include "platform/net/UrlPolicy.h"

#include <gtest/gtest.h>

using namespace Nuzo;

// The hosts are judged as the client will connect to them: an address
// written another way is the same address.
TEST(UrlPolicyTest, PlainHttpOnlyToLoopbackAndNoOtherSchemes) {
    using enum UrlVerdict;
    struct Case {
        const char* url;
        UrlVerdict verdict;
    };
    const Case cases[] = {
        {"https://games.example.com/lmx/mobile/?a=1", Fetched},
        {"HTTPS://games.example.com/", Fetched},
        {"http://127.0.0.1:8080/x", Fetched},
        {"http://127.5.6.7/x", Fetched},
        {"http://localhost:99/", Fetched},
        {"http://[::1]:99/", Fetched},
        {"http://[0:0:0:0:0:0:0:1]/", Fetched},
        {"http://games.example.com/", PlainHttpOffThisMachine},
        {"http://128.0.0.1/", PlainHttpOffThisMachine},
        {"http://127.0.0.1.example.com/", PlainHttpOffThisMachine},
        {"http://localhost./", PlainHttpOffThisMachine},
        {"http://[::ffff:127.0.0.1]/", PlainHttpOffThisMachine},
        {"file:///etc/passwd", NoHost},
        {"ftp://127.0.0.1/", OtherScheme},
        {"javascript:alert(1)", Unparsed},
        {"", Unparsed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(JudgeUrl(c.url), c.verdict);
        EXPECT_EQ(UrlRefusal(c.url).empty(), c.verdict == Fetched);
    }
}
