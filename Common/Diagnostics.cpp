#include "Common/Diagnostics.h"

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

void WriteTo(FILE* stream, std::string_view text) {
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    // Whoever reads the stream (a terminal, a test capturing it, the reader
    // of a run that then crashes) sees the message at once.
    std::fflush(stream);
}

} // namespace

void WriteDiagnostic(std::string_view text) { WriteTo(stdout, text); }

void PrintDiagnostic(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatArguments(format, args);
    va_end(args);
    WriteDiagnostic(text);
}

void WriteDiagnosticError(std::string_view text) { WriteTo(stderr, text); }

void PrintDiagnosticError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatArguments(format, args);
    va_end(args);
    WriteDiagnosticError(text);
}

} // namespace NuzoCommon
