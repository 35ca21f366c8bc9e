/*
 * Checks the printf-style formatters and the comma grouping, both in the form that returns a
 * string and in the underscored form that returns a pointer. StrFormat_ results live in a buffer
 * kept per thread, so the next call on that thread overwrites them and a caller has to copy the
 * text first. Narrow text comes back whole, while the wide Nuzo formatter cuts it.
 */
#include "NuzoAppFramework/util/StringFormat.h"

#include "Common/CommonFormat.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Nuzo::CommaSeperate;
using Nuzo::StrFormat;

TEST(StringFormat, NarrowTextsFormatWholeAtAnyLength) {
    // 8191 characters and their terminator fill 8192 exactly, and 8192 characters are one too
    // many, so both sides of that size are tried.
    for (size_t length : {0u, 10u, 8191u, 8192u, 10000u, 100000u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'n');
        EXPECT_EQ(StrFormat("%s", text.c_str()), text);
    }
    EXPECT_EQ(StrFormat("%s=%d", "level", 12), "level=12");
}

TEST(StringFormat, WideTextsAreCutAt2047Characters) {
    const std::wstring text(5000, L'w');
    EXPECT_EQ(StrFormat(L"%ls", text.c_str()), text.substr(0, 2047));
    EXPECT_EQ(NuzoCommon::StrFormat(L"%ls", text.c_str()), text) << "the NuzoCommon formatter has no such cut";
    EXPECT_EQ(StrFormat(L"%d points", 1500), L"1500 points");
    EXPECT_EQ(std::wstring(Nuzo::StrFormat_(L"%ls", text.c_str())), text.substr(0, 2047));
}

TEST(StringFormat, PointerFormStaysValidUntilTheNextCall) {
    const wchar_t* first = Nuzo::StrFormat_(L"a%d", 1);
    EXPECT_EQ(std::wstring(first), L"a1");
    const wchar_t* second = Nuzo::StrFormat_(L"b%d", 2);
    EXPECT_EQ(first, second) << "one buffer per thread";
    EXPECT_EQ(std::wstring(second), L"b2");
}

TEST(StringFormat, CommaSeperateGroupsByThree) {
    struct Row {
        int32_t value;
        const wchar_t* expected;
    };
    // 100000 shows that a digit count divisible by three gets no leading comma. A negative value
    // gives an empty text.
    const Row rows[] = {
        {1234567, L"1,234,567"}, {1000, L"1,000"}, {999, L"999"}, {0, L"0"},
        {2147483647, L"2,147,483,647"}, {100000, L"100,000"}, {-5, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(CommaSeperate(row.value), row.expected);
        EXPECT_EQ(std::wstring(Nuzo::CommaSeperate_(row.value)), row.expected);
    }
}

// The content-update thread formats narrow text while the main thread
// formats display text; neither may see the other's characters.
TEST(StringFormat, ThreadsFormattingAtOnceKeepTheirOwnText) {
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    // One counter per thread, sized before the threads start, so they share no element and need no
    // lock; the counts are read after the joins.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < kRounds; ++i) {
                const std::string narrow = StrFormat("thread %d round %d", t, i);
                const std::wstring wide(Nuzo::StrFormat_(L"wide %d/%d", t, i));
                // The thread index supplies the millions, so thread 2 in round 5 groups 2000005,
                // and no two threads format the same number.
                const std::wstring grouped(Nuzo::CommaSeperate_(t * 1000000 + i));
                if (narrow != "thread " + std::to_string(t) + " round " + std::to_string(i) ||
                    wide != L"wide " + std::to_wstring(t) + L"/" + std::to_wstring(i) ||
                    grouped != CommaSeperate(t * 1000000 + i))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
