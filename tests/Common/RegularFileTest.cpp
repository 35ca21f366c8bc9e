// Reading whatever sits at a path: only a regular file within the limit is
// read; a pipe, a folder or a huge file is refused at once, never waited on
// or read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Common/RegularFile.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using NuzoCommon::FileReadStatus;

TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        FileReadStatus status;
        std::string bytes;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, FileReadStatus::kMissing, ""},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         FileReadStatus::kNotRegularFile, ""},
        {"named pipe", ZrTest::MakeFifo, FileReadStatus::kNotRegularFile, ""},
        {"300 MB sparse file", [](const std::string& p) { ZrTest::MakeSparseFile(p, 300LL << 20); },
         FileReadStatus::kTooLarge, ""},
        {"one byte over the limit", [](const std::string& p) { ZrTest::MakeSparseFile(p, 17); },
         FileReadStatus::kTooLarge, ""},
        {"at the limit", [](const std::string& p) { ZrTest::MakeSparseFile(p, 16); }, FileReadStatus::kOk,
         std::string(16, '\0')},
        {"empty", [](const std::string& p) { ZrTest::MakeSparseFile(p, 0); }, FileReadStatus::kOk, ""},
    };
    for (const Case& c : cases) {
        ZrTest::TempDir dir;
        c.make(dir / "file");
        std::string bytes = "stale";
        const ZrTest::ReadCounter reads;
        EXPECT_EQ(NuzoCommon::ReadRegularFile(dir / "file", 16, bytes), c.status) << c.what;
        EXPECT_LT(reads.BytesRead(), 1 << 20) << c.what << ": what is over the cap is never read";
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

// A file from outside is held to its kind's limit before a byte of it is
// read, whole or as a stream; one too large is said once, with its size and
// the limit, through the oversize log (standard output when none is set).
// The plain reader's limit is its caller's own business: it says nothing.
TEST(RegularFile, AFileFromOutsideOverItsLimitIsRefusedUnreadAndSaidOnce) {
    ZrTest::TempDir dir;
    dir.WriteFile("at", "0123456789abcdef");
    ZrTest::MakeSparseFile(dir / "over", 17);
    ZrTest::MakeSparseFile(dir / "huge", 8LL << 30);
    std::vector<std::string> said;
    NuzoCommon::SetOversizeLog([&](const std::string& line) { said.push_back(line); });
    struct Way {
        const char* what;
        std::function<FileReadStatus(const std::string&)> read;
    };
    const Way ways[] = {
        {"whole",
         [](const std::string& path) {
             std::string bytes;
             const FileReadStatus status = NuzoCommon::ReadFileWithinLimit(path, 16, bytes);
             EXPECT_EQ(bytes, status == FileReadStatus::kOk ? "0123456789abcdef" : "");
             return status;
         }},
        {"as a stream",
         [](const std::string& path) {
             FileReadStatus status = FileReadStatus::kOk;
             std::FILE* file = NuzoCommon::OpenFileWithinLimit(path, 16, &status);
             EXPECT_EQ(file != nullptr, status == FileReadStatus::kOk);
             if (file != nullptr) std::fclose(file);
             return status;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        said.clear();
        const ZrTest::ReadCounter reads;
        EXPECT_EQ(way.read(dir / "at"), FileReadStatus::kOk);
        EXPECT_EQ(way.read(dir / "over"), FileReadStatus::kTooLarge);
        EXPECT_EQ(way.read(dir / "huge"), FileReadStatus::kTooLarge);
        EXPECT_EQ(way.read(dir / "missing"), FileReadStatus::kMissing);
        EXPECT_LT(reads.BytesRead(), 1 << 20);
        EXPECT_EQ(said, (std::vector<std::string>{dir / "over" + ": too large: 17 bytes, at most 16",
                                                  dir / "huge" + ": too large: 8589934592 bytes, at most 16"}));
    }
    said.clear();
    std::string bytes;
    EXPECT_EQ(NuzoCommon::ReadRegularFile(dir / "over", 16, bytes), FileReadStatus::kTooLarge);
    EXPECT_TRUE(said.empty());
    NuzoCommon::SetOversizeLog(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(NuzoCommon::ReadFileWithinLimit(dir / "over", 16, bytes), FileReadStatus::kTooLarge);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), dir / "over" + ": too large: 17 bytes, at most 16\n");
}

TEST(RegularFile, StreamOpensOnlyRegularFiles) {
    ZrTest::TempDir dir;
    ZrTest::MakeFifo(dir / "pipe");
    dir.WriteFile("text", "abc");
    NuzoCommon::FileReadStatus status = FileReadStatus::kOk;
    EXPECT_EQ(NuzoCommon::OpenRegularFileStream(dir / "pipe", &status), nullptr);
    EXPECT_EQ(status, FileReadStatus::kNotRegularFile);
    std::FILE* file = NuzoCommon::OpenRegularFileStream(dir / "text", &status);
    ASSERT_NE(file, nullptr);
    char read[4] = {};
    EXPECT_EQ(std::fread(read, 1, 3, file), 3u) << "reads block normally once opened";
    EXPECT_STREQ(read, "abc");
    std::fclose(file);
}

// Inside the player's folder a link at the path is never read through,
// whatever the caller asks; outside it, and once the folder is cleared, the
// caller's policy holds. A link loop is no file anywhere.
TEST(RegularFile, LinksInThePlayerFolderAreNeverReadThrough) {
    ZrTest::TempDir player, bundle;
    player.WriteFile("real", "abc");
    bundle.WriteFile("real", "abc");
    for (const ZrTest::TempDir* dir : {&player, &bundle}) {
        ZrTest::MakeSymlink(*dir / "link", *dir / "real");
        ZrTest::MakeSymlink(*dir / "loop", *dir / "loop");
    }
    NuzoCommon::SetPlayerFolder(player.Path());
    struct Case {
        std::string path;
        bool read;
    };
    const Case cases[] = {
        {player / "real", true}, {player / "link", false}, {player / "loop", false},
        {bundle / "real", true}, {bundle / "link", true},  {bundle / "loop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes;
        EXPECT_EQ(NuzoCommon::ReadRegularFile(c.path, 16, bytes) == FileReadStatus::kOk, c.read);
        EXPECT_EQ(NuzoCommon::IsReadableRegularFile(c.path), c.read);
        std::FILE* file = NuzoCommon::OpenRegularFileStream(c.path);
        EXPECT_EQ(file != nullptr, c.read);
        if (file != nullptr) std::fclose(file);
    }
    std::string bytes;
    EXPECT_EQ(NuzoCommon::ReadRegularFile(player / "link", 16, bytes), FileReadStatus::kLink);
    NuzoCommon::SetPlayerFolder("");
    EXPECT_TRUE(NuzoCommon::IsReadableRegularFile(player / "link")) << "the rule ends with the folder";
    EXPECT_FALSE(NuzoCommon::IsReadableRegularFile(bundle / "link", NuzoCommon::LinkPolicy::kRefuse));
}

} // namespace
