// Reading whatever sits at a path: only a regular file within the limit is
// read; a pipe, a folder or a huge file is refused at once, never waited on
// or read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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
