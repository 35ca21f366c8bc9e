#pragma once
// What a failed save says, seen by a test: standard error through a pipe the
// test reads, the log in a folder of the test's own, and the one check every
// saver of the program's own files goes through.

#include "tests/support/CountOf.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <string>

namespace ZrTest {

// While alive, standard error goes to a pipe; Text() is all of it so far.
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::string& Text();

private:
    int mSaved = -1;
    int mRead = -1;
    std::string mText;
};

// While alive, the logger writes to a fresh folder of its own.
class OwnLog {
public:
    OwnLog();
    ~OwnLog();
    OwnLog(const OwnLog&) = delete;
    OwnLog& operator=(const OwnLog&) = delete;

    // The current log file's text, flushed first.
    std::string Text() const;

private:
    TempDir mDir;
    std::string mPreviousFolder;
};

// The rule of a failed save, for one saver of the file in the folder (the
// file exists): twice over, while the folder refuses writes the given way
// the save fails three times, the file keeps what it held, and standard
// error and the log each say it once, naming the file and the system's
// reason; then the folder takes writes again, the save succeeds and the log
// says so. Returns why it could not run (the caller skips), else empty.
std::string ExpectFailedSavesSaidOnce(const std::string& folder, const std::string& fileName, RefusedWrites::Way way,
                                      const std::function<bool()>& save);

} // namespace ZrTest
