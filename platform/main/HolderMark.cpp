#include "platform/main/HolderMark.h"

#include "Common/AtomicFile.h"
#include "Common/RegularFile.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Nuzo {

namespace {

// A mark is three short lines; anything longer is no mark.
constexpr size_t kMaxMarkBytes = 256;

// A line the kernel gives (its files show no size to read them by).
std::string FirstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The process's start, field 22 of /proc/self/stat: the 20th after the
// command's name, which ends at the last ')' (the name may hold any byte).
unsigned long long ThisProcessStarted() {
    const std::string stat = FirstLineOf("/proc/self/stat");
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long started = 0;
    fields >> started;
    return fields ? started : 0;
}

std::string Text(const RunIdentity& run) {
    return "boot " + run.boot + "\nprocess " + std::to_string(run.process) + "\nstarted " +
           std::to_string(run.started) + "\n";
}

// The run a mark names; an empty boot when it names none.
RunIdentity Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string bootWord, processWord, startedWord;
    RunIdentity run;
    lines >> bootWord >> run.boot >> processWord >> run.process >> startedWord >> run.started;
    if (!lines || bootWord != "boot" || processWord != "process" || startedWord != "started" || run.process <= 0)
        return {};
    return run;
}

} // namespace

RunIdentity ThisRun() {
    RunIdentity run;
    run.boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
    run.process = ::getpid();
    run.started = ThisProcessStarted();
    return run;
}

bool MarkHolder(const std::string& folder, const RunIdentity& run) {
    const std::string text = Text(run);
    return NuzoCommon::WriteFileAtomically(folder + kHolderMarkName, text.data(), text.size());
}

HolderMark ReadHolderMark(const std::string& folder, const RunIdentity& run) {
    std::string text;
    const auto status =
        NuzoCommon::ReadRegularFile(folder + kHolderMarkName, kMaxMarkBytes, text, NuzoCommon::LinkPolicy::kRefuse);
    const RunIdentity marked = status == NuzoCommon::FileReadStatus::kOk ? Parse(text) : RunIdentity{};
    HolderMark mark;
    if (marked.boot.empty() || run.boot.empty()) return mark;
    mark.process = marked.process;
    const bool thisRun = marked.boot == run.boot && marked.process == run.process && marked.started == run.started;
    const bool startedBefore = marked.boot != run.boot || marked.started < run.started;
    mark.taken = thisRun || startedBefore ? HolderMark::Taken::NotSinceThisRun : HolderMark::Taken::SinceThisRun;
    return mark;
}

} // namespace Nuzo
