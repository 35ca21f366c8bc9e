#include "platform/net/UrlPolicy.h"

#include <gtest/gtest.h>

using namespace Nuzo;

TEST(UrlPolicyTest, PlainHttpOnlyToLoopbackAndNoOtherSchemes) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://games.example.com/lmx/mobile/?a=1", true},
        {"HTTPS://games.example.com/", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.5.6.7/x", true},
        {"http://localhost:99/", true},
        {"http://[::1]:99/", true},
        {"http://games.example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlRefusal(c.url).empty(), c.allowed);
    }
}
