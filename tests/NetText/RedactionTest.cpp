/*
 * Checks that Redact replaces the values of credential keys with [hidden] and leaves the
 * surrounding text as it was.
 */
#include "NetText/Redaction.h"

#include <gtest/gtest.h>

using namespace Nuzo;

TEST(RedactionTest, HidesCredentialsInQueriesFormsAndJson) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    // The key must match as a whole, so my_oauth_token keeps its value. An escaped quote does not
    // end a JSON string, and a quoted value keeps its quotes.
    const Case cases[] = {
        {"https://h/?api=graph&oauth_token=AAA%26B&expires=5", "https://h/?api=graph&oauth_token=[hidden]&expires=5"},
        {"#access_token=xyz&expires_in=3600", "#access_token=[hidden]&expires_in=3600"},
        {"receipt=Zm9v+YmFy== trailing", "receipt=[hidden] trailing"},
        {R"({"receipt": "Zm9v\"x", "id": 3})", R"({"receipt": "[hidden]", "id": 3})"},
        {R"({"accessToken":"t0k","n":1})", R"({"accessToken":"[hidden]","n":1})"},
        {R"({"secret":12345})", R"({"secret":[hidden]})"},
        {"my_oauth_token=keep", "my_oauth_token=keep"},
        {"nothing secret here", "nothing secret here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Redact(c.text), c.redacted);
    }
}
