/*
 * Carries one login from the redirect address to the session token by way of a one-time code. Open
 * has to succeed before PageParameters is used, because the redirect it names contains the port
 * picked there. Poll drives the redirect; a code it brings is posted to the token address, and the
 * transport's callback turns the reply into mAnswer, which Poll then hands out. The verifier made
 * at construction ties the two halves together: the page gets its challenge, the exchange the
 * verifier itself.
 */
#include "platform/social/LoopbackLogin.h"

#include "platform/social/LoginProof.h"
#include "platform/social/SocialReply.h"

namespace Nuzo {

namespace {

// A JSON number or text as the text a callback would carry.
std::string ExpiryText(const Json* value) {
    // The number 3600 and the text "3600" both come out as "3600".
    if (std::optional<int64_t> seconds = JsonInt64If(value)) return std::to_string(*seconds);
    return JsonText(value);
}

} // namespace

LoopbackLogin::LoopbackLogin(HttpTransport& transport, std::string baseUrl, std::string appId)
    : mTransport(transport), mBaseUrl(std::move(baseUrl)), mAppId(std::move(appId)), mVerifier(NewCodeVerifier()) {}

LoopbackLogin::~LoopbackLogin() {
    const HttpRequestId exchange = mExchange;
    mExchange = 0;
    // With mExchange already 0, a result reported from within Cancel is ignored by Exchanged.
    if (exchange != 0) mTransport.Cancel(exchange);
}

bool LoopbackLogin::Open() { return mRedirect.Open(); }

std::string LoopbackLogin::RedirectUri() const { return mRedirect.Uri(); }

std::vector<std::pair<std::string, std::string>> LoopbackLogin::PageParameters() const {
    return {{"redirect_uri", RedirectUri()},
            {"response_type", "code"},
            {"state", mRedirect.State()},
            {"code_challenge", CodeChallenge(mVerifier)},
            {"code_challenge_method", "S256"}};
}

std::optional<LoopbackLogin::Answer> LoopbackLogin::Poll() {
    // Taken before the swap, so an error from the browser goes out on this same poll.
    if (std::optional<LoopbackRedirect::Parameters> taken = mRedirect.Poll()) TakeAnswer(std::move(*taken));
    std::optional<Answer> answer;
    answer.swap(mAnswer);
    return answer;
}

void LoopbackLogin::TakeAnswer(LoopbackRedirect::Parameters parameters) {
    const std::string error = parameters["error"];
    // An error wins even when a code came with it; a missing parameter reads as empty.
    if (error.empty() && !parameters["code"].empty()) {
        ExchangeCode(parameters["code"]);
        return;
    }
    // A token never comes this way: only a code or an error does.
    mAnswer = Answer{{"error", error.empty() ? "no_code" : error}, {"error_reason", parameters["error_reason"]}};
}

void LoopbackLogin::ExchangeCode(const std::string& code) {
    // The redirect has stopped listening by now, yet its address must still read as it did on the
    // login page, since the server compares the two.
    HttpRequest request = FormPost(mBaseUrl + "oauth/access_token", {{"client_id", mAppId},
                                                                     {"redirect_uri", RedirectUri()},
                                                                     {"grant_type", "authorization_code"},
                                                                     {"code", code},
                                                                     {"code_verifier", mVerifier}});
    // The id has to be stored before the result arrives: Exchanged drops results while mExchange
    // is 0.
    mExchange = mTransport.Start(request, [this](const HttpResult& result) { Exchanged(result); });
    if (mExchange == 0) mAnswer = Answer{{"error", "exchange_refused"}};
}

void LoopbackLogin::Exchanged(const HttpResult& result) {
    // A cancel comes only from the destructor, which wants no answer.
    if (mExchange == 0) return;
    mExchange = 0;
    std::variant<SocialResult, SocialError> reply = ReadSocialReply(result);
    const SocialResult* loaded = std::get_if<SocialResult>(&reply);
    // An error reply, or one that is neither a JSON object nor an array, leaves no body to search.
    const Json* body = loaded != nullptr && loaded->json ? &*loaded->json : nullptr;
    std::optional<std::string> token = JsonTextIf(JsonMember(body, "access_token"));
    if (!token) {
        mAnswer = Answer{{"error", "exchange_failed"}};
        return;
    }
    mAnswer = Answer{{"access_token", *token}, {"expires_in", ExpiryText(JsonMember(body, "expires_in"))}};
}

} // namespace Nuzo
