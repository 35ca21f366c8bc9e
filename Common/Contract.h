#pragma once
// ZR_ASSERT(condition, message): a check of a contract between two parts of
// the program (one application object per process, an id inside its table),
// not of outside input, which is refused with an error instead. It is live in
// every build without NDEBUG, the sanitizer build among them: a breach
// reports where it happened and what was promised, then aborts. The release
// build does not evaluate the condition.

namespace NuzoCommon {

[[noreturn]] void ContractBroken(const char* condition, const char* message, const char* file, int line);

} // namespace NuzoCommon

#ifdef NDEBUG
#define ZR_ASSERT(condition, message) ((void)sizeof(!(condition)))
#else
#define ZR_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::NuzoCommon::ContractBroken(#condition, message, __FILE__, __LINE__))
#endif
