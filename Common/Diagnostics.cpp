#include "Common/Diagnostics.h"

#include "Common/GuardedStream.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace NuzoCommon {

namespace {

std::string FormatArguments(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// Whoever reads a stream (a terminal, a test capturing it, the reader of a
// run that then crashes) sees each message at once: every write is flushed.
// A stream that fails is given up and said so on the other one.
GuardedStream& StandardOutput() {
    static GuardedStream stream(stdout, "standard output");
    return stream;
}

GuardedStream& StandardError() {
    static GuardedStream stream(stderr, "standard error");
    return stream;
}

} // namespace

void WriteDiagnostic(std::string_view text) { WriteOrSayGivenUp(StandardOutput(), StandardError(), text); }

void PrintDiagnostic(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatArguments(format, args);
    va_end(args);
    WriteDiagnostic(text);
}

void WriteDiagnosticError(std::string_view text) { WriteOrSayGivenUp(StandardError(), StandardOutput(), text); }

void PrintDiagnosticError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatArguments(format, args);
    va_end(args);
    WriteDiagnosticError(text);
}

} // namespace NuzoCommon
