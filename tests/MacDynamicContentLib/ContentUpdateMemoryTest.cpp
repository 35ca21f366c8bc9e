// The content update in 96 MiB of memory: the largest packages a server may
// send (as large as a download may be, inflating to the cap, as many change
// blocks or cabinet entries as the cap holds) are downloaded by the real
// downloader from the local content server and applied, and a package that
// inflates past the cap is refused, each in a child process whose address
// space is limited as `ulimit -v 98304` limits it. The child must end its
// start normally; one that runs out of memory ends with a signal.

#include "DiffArcLib/ZipIn.h"
#include "MacDynamicContentLib/ContentFetcher.h"
#include "tests/MacDynamicContentLib/ContentSite.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr int kLimitMiB = 96;
constexpr size_t kMiB = size_t{1} << 20;
// What a download may bring in all: the manifest and the package.
constexpr size_t kDownloadCap = 64 * kMiB;
// Room left in a download for the manifest, and the largest file a package
// of one download can then carry (stored blocks cost a few bytes each).
constexpr size_t kManifestRoom = 4096;
constexpr size_t kLargestDownloadedFile = kDownloadCap - kManifestRoom - 64 * 1024;

const ZrTest::FolderSnapshot kStock = {{"a.txt", "stock a"}};

// Bytes that do not compress: a package of them is as large as its body.
std::string Incompressible(size_t size) {
    std::string bytes(size, '\0');
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (size_t at = 0; at + 8 <= size; at += 8) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        std::memcpy(&bytes[at], &state, 8);
    }
    return bytes;
}

// A body that adds one file with the content.
std::string AddingOneFile(const std::string& content) {
    return ZrTest::PackageBody().U32(0).U32(1).Entry(1, u"big.bin", content).U32(1).Tag("ADD ").U32(1)
        .U32(static_cast<uint32_t>(content.size())).Bytes(content).Text();
}

// The bytes of a body adding one file, before the file's content.
constexpr size_t kAddingOneFileOverhead = 4 + 4 + (4 + 4 + 32 + 4 + 2 * 7) + 4 + 4 + 4 + 4;

class ContentUpdateMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DynamicContent::PlainHttpToLoopbackAllowed())
            GTEST_SKIP() << "a release build takes no content from the local server (http)";
        mSite.LayOut(mSite.Stock(), kStock);
        mSite.PublishLatest("1.0.0.1,24\n");
    }

    // One start of the game in a child limited to 96 MiB; its wait status.
    int StartLimited() {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "ASAN_OPTIONS=", 13) != 0) environment.emplace_back(*variable);
        }
        // The C library reserves 64 MiB of address space for the malloc
        // arena of each new thread; with one arena the limit measures the
        // memory the update uses, not that reservation.
        environment.emplace_back("MALLOC_ARENA_MAX=1");
        if (ZrTest::kAddressSanitizer) {
            // The sanitizer counts its own mappings of the program's memory
            // (its shadow aside); freed blocks it holds back count too, so it
            // holds back few.
            const char* options = std::getenv("ASAN_OPTIONS");
            environment.push_back(std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") +
                                  "mmap_limit_mb=" + std::to_string(kLimitMiB) + ":quarantine_size_mb=1");
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const std::string home = mSite.Home(), bundle = mSite.Bundle(), prefix = mSite.Prefix();
        const std::string limit = std::to_string(kLimitMiB);
        const pid_t child = ::fork();
        if (child == 0) {
            const char* argv[] = {ZR_CONTENT_UPDATE_CHILD, home.c_str(), bundle.c_str(), prefix.c_str(), limit.c_str(),
                                  nullptr};
            ::execve(ZR_CONTENT_UPDATE_CHILD, const_cast<char**>(argv), envp.data());
            ::_exit(127);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }
    bool Staged() const { return std::filesystem::exists(mSite.Staging() + ".ready"); }

    ZrTest::ContentSite mSite;
};

TEST_F(ContentUpdateMemoryTest, TheLargestPackagesApplyAndABombIsRefusedWithin96MiB) {
    struct Case {
        const char* what;
        std::function<std::string()> package;
        bool applies;
        std::function<void(const std::string& staging)> check;
    };
    const Case cases[] = {
        {"a package as large as a download may be",
         [] { return ZrTest::MakePackage(AddingOneFile(Incompressible(kLargestDownloadedFile)), 0); },
         true,
         [](const std::string& staging) {
             EXPECT_EQ(std::filesystem::file_size(staging + "/big.bin"), kLargestDownloadedFile);
         }},
        {"a body as large as the inflated cap",
         [] {
             return ZrTest::MakePackage(
                 AddingOneFile(std::string(DiffArchive::kMaxInflatedSize - kAddingOneFileOverhead, '\0')), 1);
         },
         true,
         [](const std::string& staging) {
             EXPECT_EQ(std::filesystem::file_size(staging + "/big.bin"),
                       DiffArchive::kMaxInflatedSize - kAddingOneFileOverhead);
         }},
        {"as many change blocks as the cap holds",
         [] {
             // Empty blocks: the file comes out as it was, and its digest
             // holds.
             const size_t head = 4 + (4 + 4 + 32 + 4 + 2 * 5) + 4 + (4 + 4 + 32 + 4 + 2 * 5) + 4 + 4 + 4 + 4 + 4;
             const uint32_t blocks = static_cast<uint32_t>((DiffArchive::kMaxInflatedSize - head) / 16);
             return ZrTest::MakePackage(ZrTest::PackageBody().U32(1).Entry(1, u"a.txt", "stock a").U32(1)
                                            .Entry(2, u"a.txt", "stock a").U32(1).Tag("CHNG").U32(1).U32(2)
                                            .U32(blocks).Bytes(std::string(size_t{blocks} * 16, '\0')).Text(),
                                        1);
         },
         true,
         [](const std::string& staging) { EXPECT_EQ(ZrTest::SnapshotOf(staging), kStock); }},
        {"as many cabinet entries and name units as a package may hold",
         [] {
             // 16,384 entries a cabinet, 32 units a name: 2^20 units in all.
             ZrTest::PackageBody body;
             for (int cabinet = 0; cabinet < 2; ++cabinet) {
                 body.U32(16384);
                 for (uint32_t i = 0; i < 16384; ++i) {
                     char name[33];
                     std::snprintf(name, sizeof name, "feed/more_games_%016u", i);
                     body.Entry(i, std::u16string(name, name + 32), "x");
                 }
             }
             return ZrTest::MakePackage(body.U32(0).Text(), 1);
         },
         true,
         [](const std::string& staging) { EXPECT_EQ(ZrTest::SnapshotOf(staging), kStock); }},
        {"a body that inflates past the cap",
         [] { return ZrTest::MakePackage(AddingOneFile(std::string(DiffArchive::kMaxInflatedSize, '\0')), 1); },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(mSite.Home());
        std::filesystem::create_directories(mSite.Home());
        mSite.PublishPackage("1.0.0.0", c.package());
        mSite.PublishPackage("global", "not a package");
        const int status = StartLimited();
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(Staged(), c.applies);
        if (c.applies) c.check(mSite.Staging());
        EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), kStock) << "the live content waits for the next start";
    }
}

} // namespace
