#pragma once
// A start that runs out of memory or of threads ends the run with its reason
// instead of ending the program through an uncaught exception. Each thread
// of the start catches what its work throws where that work begins (the
// loading thread in its body, the main thread here, in the shell's launch
// and frames) and hands the reason to the application (FailStart), which
// logs it; the shell sees it on the main thread and ends the run.

#include <exception>
#include <functional>
#include <string>

namespace Nuzo {

// The reason a start gives when memory ran out; short enough to need none.
inline constexpr const char* kOutOfMemory = "out of memory";

// What an exception that stopped a thread's work says: "out of memory", the
// system's words for a thread or lock it would not make, else its own text.
std::string ExceptionReason(std::exception_ptr error) noexcept;

// Runs one piece of the main thread's work (the launch, or one frame) for
// the shell, and answers whether the start still stands. An exception from
// work while the application is still starting (its loading not yet
// handled) fails the start; once the application runs, the exception goes
// on as before: a step that threw may have left the game half changed, and
// the saves of an orderly exit would write that down. False, with failure
// set, when the start has failed, by this work or earlier on any thread.
[[nodiscard]] bool RunStartStep(const std::function<void()>& work, std::string& failure);

} // namespace Nuzo
