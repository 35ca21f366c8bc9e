#pragma once
// What a log mail's writer hands its sink, collected whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NuzoAppFramework/log/LogMailBody.h"

namespace ZrTest {

// Runs the writer with a sink that keeps every piece; the writer's failure
// fails the test.
inline std::string
Collected(const std::function<bool(const Nuzo::LogMailBody::ByteSink& sink, std::string& reason)>& write) {
    std::string text;
    std::string reason;
    EXPECT_TRUE(write(
        [&text](const char* data, size_t size) {
            text.append(data, size);
            return true;
        },
        reason))
        << reason;
    return text;
}

// The whole of a log mail's body, as a composer is handed it.
inline std::string LogMailText(const Nuzo::LogMailBody& body) {
    return Collected(
        [&body](const Nuzo::LogMailBody::ByteSink& sink, std::string& reason) { return body.WriteTo(sink, reason); });
}

} // namespace ZrTest
