#pragma once
// The one diagnostics channel of the libraries. Messages that tell a
// developer what went wrong (a file that would not load, a device that would
// not open) are written here instead of by scattered printf calls, so there
// is one place that decides where they go. The logger writes the standard
// output copy of its lines through it too; what reaches the log files is the
// logger's own business.
//
// The text is written exactly as given, in one write, so lines of different
// threads do not interleave; no line end is added. A stream that fails (its
// reader gone, its disk full, its descriptor closed) is not written to again,
// and one line on the other stream says so: the program runs on without it.

#include <string_view>

namespace NuzoCommon {

// Standard output: the usual place of a library's diagnostics.
void WriteDiagnostic(std::string_view text);
void PrintDiagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Standard error: for the few messages whose readers look there.
void WriteDiagnosticError(std::string_view text);
void PrintDiagnosticError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace NuzoCommon
