#include "tests/support/SaveFailureCheck.h"

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/NuzoPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ZrTest {

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

ErrorCapture::ErrorCapture() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for standard error");
    // Room for far more than a test says; past it a line is dropped rather
    // than the test blocked.
    ::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    std::fflush(stderr);
    mSaved = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    mRead = ends[0];
}

ErrorCapture::~ErrorCapture() {
    std::fflush(stderr);
    ::dup2(mSaved, STDERR_FILENO);
    ::close(mSaved);
    ::close(mRead);
}

const std::string& ErrorCapture::Text() {
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(mRead, buffer, sizeof buffer)) > 0) mText.append(buffer, static_cast<size_t>(got));
    return mText;
}

OwnLog::OwnLog() : mPreviousFolder(Nuzo::GetAppDataFolder()) {
    Nuzo::SetAppDataFolder(mDir.Path());
    Nuzo::QokLogger::Open();
}

OwnLog::~OwnLog() {
    Nuzo::QokLogger::Close();
    Nuzo::SetAppDataFolder(mPreviousFolder);
}

std::string OwnLog::Text() const {
    Nuzo::QokLogger::Flush();
    return ReadWhole(Nuzo::QokLogger::GetLogPath(1));
}

std::string ExpectFailedSavesSaidOnce(const std::string& folder, const std::string& fileName, RefusedWrites::Way way,
                                      const std::function<bool()>& save) {
    OwnLog log;
    ErrorCapture errors;
    const std::string path = folder + "/" + fileName;
    const std::string said = "cannot save " + path + ": ";
    std::string kept = ReadWhole(path);
    for (size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE("failing stretch " + std::to_string(round));
        std::string reason;
        {
            RefusedWrites refused(folder, way);
            if (!refused.Refusing()) return refused.Why();
            reason = refused.Reason();
            for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(save()) << "attempt " << attempt;
            EXPECT_EQ(ReadWhole(path), kept) << "the file keeps what it held";
        }
        const std::string errorText = errors.Text();
        EXPECT_EQ(CountOf(errorText, said), round) << errorText;
        EXPECT_EQ(CountOf(errorText, "zororare: " + said + reason), round) << errorText;
        const std::string logText = log.Text();
        EXPECT_EQ(CountOf(logText, said + reason), round) << logText;
        EXPECT_TRUE(save()) << "the folder takes writes again";
        EXPECT_EQ(CountOf(log.Text(), path + " is saved again"), round);
        EXPECT_EQ(CountOf(errors.Text(), said), round) << "a success says nothing on standard error";
        kept = ReadWhole(path);
    }
    return {};
}

} // namespace ZrTest
