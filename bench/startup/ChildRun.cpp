/*
 * Forks a child that runs the caller's body while a second thread samples its resident memory. The
 * child sends one fixed-size report through a pipe and exits. The parent blocks on that pipe, then
 * reaps the child and joins the two sources: times, marks and the memory split from the report,
 * peak size and processor time from the kernel.
 */
#include "bench/startup/ChildRun.h"

#include "bench/support/ProcStatus.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace StartupBench {

namespace {

using Clock = std::chrono::steady_clock;

using ResidentSplit = BenchSupport::ProcStatus;

// Samples the resident split every few milliseconds and keeps the largest;
// ru_maxrss gives the peak's size but not what it was made of.
class ResidentSampler {
public:
    // The thread uses mStop and mLargest at once, so mThread must stay the last member declared.
    ResidentSampler() : mThread([this] { Loop(); }) {}
    ~ResidentSampler() { Stop(); }

    // The last sample is taken after the join, so mLargest needs no lock, and growth since the
    // loop's last reading still counts. A second call, as from the destructor, only returns the
    // result.
    ResidentSplit Stop() {
        if (mThread.joinable()) {
            mStop.store(true);
            mThread.join();
            Sample();
        }
        return mLargest;
    }

private:
    void Loop() {
        while (!mStop.load()) {
            Sample();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void Sample() {
        const ResidentSplit now = BenchSupport::ReadProcStatus();
        // The split is replaced as a whole, so its anonymous and file parts belong to the same
        // moment.
        if (now.residentKb > mLargest.residentKb)
            mLargest = now;
    }

    std::atomic<bool> mStop{false};
    ResidentSplit mLargest;
    std::thread mThread;
};

class ForkClock : public ChildClock {
public:
    explicit ForkClock(Clock::time_point start) : mStart(start) {}
    void Mark(int index) override {
        if (index >= 0 && index < kMarkCount)
            marks[static_cast<std::size_t>(index)] = std::chrono::duration<double>(Clock::now() - mStart).count();
    }
    Marks marks{};

private:
    Clock::time_point mStart;
};

// What the child sends back through its pipe.
struct Report {
    // Stays negative when the body fails; RunChild tests for that.
    double seconds = -1;
    Marks marks{};
    double peakAnonMb = 0;
    double peakFileMb = 0;
};

[[noreturn]] void ChildMain(int writeFd, Clock::time_point start, const std::function<bool(ChildClock&)>& body) {
    // The game's log lines stay out of the figures.
    if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    ResidentSampler sampler;
    ForkClock clock(start);
    const bool ok = body(clock);
    Report report;
    // Read before the sampler stops, since joining it can wait out a 20 ms sleep.
    report.seconds = ok ? std::chrono::duration<double>(Clock::now() - start).count() : -1.0;
    report.marks = clock.marks;
    const ResidentSplit largest = sampler.Stop();
    report.peakAnonMb = static_cast<double>(largest.anonKb) / 1024.0;
    report.peakFileMb = static_cast<double>(largest.fileKb) / 1024.0;
    (void)!write(writeFd, &report, sizeof report);
    // No teardown: only the start is measured.
    _exit(ok ? 0 : 1);
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

} // namespace

ChildResult RunChild(const std::function<bool(ChildClock&)>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(pipeFds[0]);
        ChildMain(pipeFds[1], start, body);
    }
    // While the parent held a write end, a child that died without reporting would leave the read
    // below waiting forever.
    close(pipeFds[1]);
    Report report;
    const bool readOk = read(pipeFds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    ChildResult result;
    result.ok = readOk && report.seconds >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.seconds = report.seconds;
    result.marks = report.marks;
    result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kB on Linux
    result.peakAnonMb = report.peakAnonMb;
    result.peakFileMb = report.peakFileMb;
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return result;
}

} // namespace StartupBench
