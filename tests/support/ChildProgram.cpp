/*
 * Runs another program for a test, with chosen arguments, environment, output streams, limits and
 * cores, and tells how it ended. The constructor does all the starting: it prepares the arguments,
 * environment and streams, forks, and learns through a pipe whether the exec worked. Waiting reaps
 * the child once and records that in mWaited, which later calls consult before they use the
 * process id again. The result combines the wait status, the memory use and the output; the
 * destructor kills a child that was not waited for.
 */
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "tests/support/PermissionBypass.h"
#include "tests/support/ThreadsOfAProcess.h"
#include "tests/support/WaitFor.h"

extern char** environ;

namespace ZrTest {

namespace {

// What the child was doing when its start failed; sent to the test with
// errno through a pipe that the exec closes.
enum class Step : int { Output, Limits, Cores, PermissionBypass, Exec };

const char* Doing(Step step) {
    switch (step) {
    case Step::Output: return "set up its standard streams";
    case Step::Limits: return "set its limits";
    case Step::Cores: return "keep it to its cores";
    case Step::PermissionBypass: return "drop the capabilities that bypass permissions";
    case Step::Exec: return "execute it";
    }
    // The step arrives as raw bytes from a pipe, so the compiler cannot rule out other values.
    return "?";
}

// Crosses the pipe as raw bytes, which works because the forked child shares the test's layout of
// it.
struct StartFailure {
    Step step;
    int error;
};

// The test's environment with the setup's variables set over it.
std::vector<std::string> Environment(const ChildSetup& setup) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        // The "=" keeps longer names apart: setting PATH drops "PATH=/bin" but leaves "PATHS=x".
        // Dropping the old entry leaves the name in the list once, with the setup's value.
        for (const auto& [name, value] : setup.environment) replaced = replaced || text.starts_with(name + "=");
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [name, value] : setup.environment) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into `words`, which must stay alive and unchanged until the exec; the null
// ends the list, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A descriptor above the standard three, closed at exec: a test that closed
// its own standard streams must not have one of them taken by a stream the
// child is about to get.
int AboveStandard(int descriptor) {
    if (descriptor < 0 || descriptor > STDERR_FILENO) return descriptor;
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(descriptor);
    return moved;
}

// The first `count` of the cores this process may use.
cpu_set_t FirstCores(int count) {
    // With cores 2, 3 and 6 allowed, a count of 2 keeps 2 and 3. A count of 0 gives an empty set,
    // and a count above the number allowed keeps them all.
    cpu_set_t allowed, kept;
    CPU_ZERO(&allowed);
    CPU_ZERO(&kept);
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&kept) < count; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &kept);
    return kept;
}

bool SetLimit(int resource, const std::optional<uint64_t>& bytes) {
    if (!bytes) return true;
    // Soft and hard limit are set alike, so a child without privileges cannot raise it again.
    const rlimit limit{*bytes, *bytes};
    return setrlimit(resource, &limit) == 0;
}

// What the child does between fork and exec: system calls only, as the test
// may have other threads whose locks the fork copied held.
[[noreturn]] void BecomeTheProgram(const ChildSetup& setup, pid_t test, const int source[3], const cpu_set_t& cores,
                                   char* const argv[], char* const envp[], int failures) {
    const auto fail = [failures](Step step) {
        const StartFailure failure{step, errno};
        [[maybe_unused]] const ssize_t written = write(failures, &failure, sizeof failure);
        // Unlike exit, _exit runs none of the test's exit handlers and does not flush the output
        // buffers copied by the fork.
        _exit(127);
    };
    // The kernel sends this when the thread that forked ends, not just the whole test, so that
    // thread has to outlive the child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test may have died before the line above.
    if (getppid() != test) _exit(127);
    // Blocked and ignored signals stay so across an exec. Were SIGPIPE still ignored, for
    // instance, a child writing to a pipe whose reader has left would get an error instead of the
    // signal.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
    // The sources lie above the standard three, so filling stream 1 cannot overwrite the source of
    // stream 2. The copies dup2 makes stay open across the exec, though the sources close.
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        if (source[stream] < 0)
            close(stream);
        else if (dup2(source[stream], stream) != stream)
            fail(Step::Output);
    }
    // Every other descriptor the test holds closes at the exec.
    syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    if (!SetLimit(RLIMIT_AS, setup.addressSpaceBytes) || !SetLimit(RLIMIT_FSIZE, setup.fileSizeBytes))
        fail(Step::Limits);
    if (setup.cores && sched_setaffinity(0, sizeof cores, &cores) != 0) fail(Step::Cores);
    if (setup.withoutPermissionBypass && !DropPermissionBypass()) fail(Step::PermissionBypass);
    // There is no search through PATH: the first argument must be a path to the program. The call
    // returns only if it failed.
    execve(argv[0], argv, envp);
    fail(Step::Exec);
    _exit(127);
}

} // namespace

// The order matters: a child killed at the limit also has a signal, but is reported as still
// running.
std::string ChildEnd::Describe() const {
    if (!started) return "not started: " + startError;
    if (!ended) return "still running at the limit; its threads were:\n" + threadsAtTheLimit;
    if (exitCode >= 0) return "exit " + std::to_string(exitCode);
    return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

::testing::AssertionResult ExitedWith(const ChildEnd& end, int code) {
    if (end.exitCode == code) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected exit " << code << ", got " << end.Describe()
                                         << "; its standard error:\n"
                                         << end.err;
}

ChildProgram::ChildProgram(const ChildSetup& setup) : mOut(setup.out), mErr(setup.err) { Start(setup); }

void ChildProgram::Start(const ChildSetup& setup) {
    if (setup.args.empty()) {
        mStartError = "no program named";
        return;
    }
    // Copied and laid out before the fork, because the child must not allocate memory.
    std::vector<std::string> words = setup.args;
    std::vector<std::string> variables = Environment(setup);
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(variables);
    // The child's standard output and error (index 1 and 2), and the test's
    // end of a pipe whose reader leaves.
    int source[3] = {-1, -1, -1};
    int readEnd[3] = {-1, -1, -1};
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        const std::string file = mFolder / (stream == STDOUT_FILENO ? "out.txt" : "err.txt");
        switch (stream == STDOUT_FILENO ? setup.out : setup.err) {
        case ChildStream::File:
            source[stream] = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            break;
        case ChildStream::DevNull: source[stream] = open("/dev/null", O_WRONLY | O_CLOEXEC); break;
        case ChildStream::DevFull: source[stream] = open("/dev/full", O_WRONLY | O_CLOEXEC); break;
        case ChildStream::ReaderLeaves: {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) == 0) {
                readEnd[stream] = AboveStandard(ends[0]);
                source[stream] = ends[1];
            }
            break;
        }
        // Skips the check below, so that -1 here means a stream to close and not a failed open.
        case ChildStream::Closed: continue;
        }
        source[stream] = AboveStandard(source[stream]);
        if (source[stream] < 0) mStartError = "cannot open its standard streams: " + std::string(strerror(errno));
    }
    int failures[2] = {-1, -1};
    if (mStartError.empty() && pipe2(failures, O_CLOEXEC) != 0)
        mStartError = "cannot make a pipe: " + std::string(strerror(errno));
    const cpu_set_t cores = FirstCores(setup.cores.value_or(0));
    const pid_t test = getpid();
    const pid_t pid = mStartError.empty() ? fork() : -1;
    if (pid == 0) BecomeTheProgram(setup, test, source, cores, argv.data(), envp.data(), failures[1]);
    if (pid < 0 && mStartError.empty()) mStartError = "cannot fork: " + std::string(strerror(errno));
    // The test's copy of the failure pipe's writing end must go before the read below, which would
    // otherwise never see the end of the pipe after a successful exec.
    for (const int descriptor : {source[1], source[2], failures[1]})
        if (descriptor >= 0) close(descriptor);
    if (pid > 0) {
        StartFailure failure{};
        ssize_t got;
        // Blocks until the child reports a failure or the exec closes the pipe, which reads as 0
        // bytes. The constructor therefore returns only once the start is decided.
        while ((got = read(failures[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
        }
        if (got == sizeof failure) {
            mStartError = std::string("cannot ") + Doing(failure.step) + ": " + strerror(failure.error);
            // The failed child is already exiting; this reaps it, and mPid stays unset.
            waitpid(pid, nullptr, 0);
        } else {
            mPid = pid;
        }
    }
    if (failures[0] >= 0) close(failures[0]);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        Reader& reader = stream == STDOUT_FILENO ? mOutReader : mErrReader;
        if (readEnd[stream] < 0) continue;
        if (Started())
            StartReader(reader, readEnd[stream], setup.readerBytes);
        else
            close(readEnd[stream]);
    }
}

// Takes at most `bytes` and then closes the pipe, so further writes by the child find no reader.
// The thread holds a reference to `reader`, whose text may be read only after the join.
void ChildProgram::StartReader(Reader& reader, int descriptor, size_t bytes) {
    reader.thread = std::thread([&reader, descriptor, bytes] {
        std::string taken(bytes, '\0');
        size_t got = 0;
        while (got < bytes) {
            const ssize_t read = ::read(descriptor, taken.data() + got, bytes - got);
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) break;
            got += static_cast<size_t>(read);
        }
        taken.resize(got);
        reader.text = taken;
        close(descriptor);
    });
}

ChildProgram::~ChildProgram() {
    // Killing comes before the joins, as a reader may be blocked until the child's end of the pipe
    // closes.
    if (Started() && !mWaited) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    for (Reader* reader : {&mOutReader, &mErrReader})
        if (reader->thread.joinable()) reader->thread.join();
}

// Once the child is reaped the system may give its id to another process, hence the check of
// mWaited.
bool ChildProgram::Signal(int signal) const { return Started() && !mWaited && kill(mPid, signal) == 0; }

// A child that never started counts as ended, so a wait with a limit returns at once instead of
// running it out.
bool ChildProgram::HasEnded() {
    if (!Started()) return true;
    if (!mWaited && wait4(mPid, &mWaitStatus, WNOHANG, &mUsage) == mPid) mWaited = true;
    return mWaited;
}

ChildEnd ChildProgram::Wait() {
    while (Started() && !mWaited) {
        if (wait4(mPid, &mWaitStatus, 0, &mUsage) == mPid)
            mWaited = true;
        else if (errno != EINTR)
            break;
    }
    return Collect(mWaited);
}

ChildEnd ChildProgram::WaitWithin(std::chrono::steady_clock::duration limit) {
    const bool ended = WaitUntilWithin(limit, [&] { return HasEnded(); });
    std::string threads;
    if (!ended) {
        // Read before the kill, after which there are no threads left to describe.
        threads = DescribeThreadsOf(mPid);
        kill(mPid, SIGKILL);
        Wait();
    }
    // `ended` stays false although the child has now been reaped, which is how Describe tells a
    // timeout from a child that died of a signal.
    ChildEnd end = Collect(ended);
    end.threadsAtTheLimit = threads;
    return end;
}

// Joining waits until the reader has its bytes or the pipe ends; a stream without file or reader
// gives the reader's untouched text.
std::string ChildProgram::StreamText(ChildStream stream, Reader& reader, const char* fileName) {
    if (stream == ChildStream::File) return mFolder.ReadFile(fileName);
    if (reader.thread.joinable()) reader.thread.join();
    return reader.text;
}

ChildEnd ChildProgram::Collect(bool ended) {
    ChildEnd end;
    end.started = Started();
    end.startError = mStartError;
    end.ended = ended && mWaited;
    if (mWaited && WIFEXITED(mWaitStatus)) end.exitCode = WEXITSTATUS(mWaitStatus);
    if (mWaited && WIFSIGNALED(mWaitStatus)) end.signal = WTERMSIG(mWaitStatus);
    // Linux gives ru_maxrss in KiB, so no conversion is needed.
    if (mWaited) end.maxResidentKiB = mUsage.ru_maxrss;
    end.out = StreamText(mOut, mOutReader, "out.txt");
    end.err = StreamText(mErr, mErrReader, "err.txt");
    return end;
}

// The temporary lives until the result is built; its destructor then finds the child already
// reaped.
ChildEnd RunChild(const ChildSetup& setup) { return ChildProgram(setup).Wait(); }

ChildEnd RunChildWithin(const ChildSetup& setup, std::chrono::steady_clock::duration limit) {
    return ChildProgram(setup).WaitWithin(limit);
}

} // namespace ZrTest
