#include "platform/main/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using Nuzo::CommandLine;

TEST(CommandLine, OptionsAndErrors) {
    std::string error;
    auto line = CommandLine::Parse({"--headless", "--script", "s.txt", "--shots", "out", "--steps", "250", "--home",
                                    "/tmp/h", "--orientation", "3", "--device", "tablet", "--rgba8"},
                                   error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->scriptPath, "s.txt");
    EXPECT_EQ(line->shotsDir, "out");
    EXPECT_EQ(line->steps, 250);
    EXPECT_EQ(line->homeDir, "/tmp/h");
    EXPECT_EQ(line->orientation, 3);
    EXPECT_EQ(line->deviceType, 2);
    EXPECT_TRUE(line->rgba8);
    EXPECT_FALSE(line->boardSeed) << "the clock deals unless a seed is given";
    auto seeded = CommandLine::Parse({"--board-seed", "4294967295"}, error);
    ASSERT_TRUE(seeded) << error;
    EXPECT_EQ(seeded->boardSeed, 4294967295u);
    // Plain http to this machine by every name the HTTP transport takes for
    // it, https anywhere; an empty port is the scheme's.
    for (const char* url : {"http://127.0.0.1:8787", "https://games.example/base/", "HTTP://localhost",
                            "http://[::1]:8787/", "http://127.0.0.1:/", "http://127.9.0.1:065535/lmx",
                            "http://[0:0:0:0:0:0:0:1]/", "https://[2001:db8::1]:8443/x/", "https://my_host.example./",
                            "https://b\xC3\xBC" "cher.example/"}) {
        SCOPED_TRACE(url);
        auto online = CommandLine::Parse({"--online-server", url}, error);
        ASSERT_TRUE(online) << error;
        EXPECT_EQ(online->onlineServer, url);
    }

    // A value that begins with "--" is taken for an option, so that a
    // missing value never swallows the option after it; one with a single
    // dash that names no option is a value.
    auto odd = CommandLine::Parse({"--home", "-home", "--script", "./--s.txt", "--shots", "-"}, error);
    ASSERT_TRUE(odd) << error;
    EXPECT_EQ(odd->homeDir, "-home");
    EXPECT_EQ(odd->scriptPath, "./--s.txt");
    EXPECT_EQ(odd->shotsDir, "-");

    const char* const kStepsRule = "--steps needs a whole number from 1 to 100000000, in digits only (no sign or blank)";
    const char* const kSeedRule = "--board-seed needs a whole number from 0 to 4294967295, in digits only (no sign or blank)";
    struct Row {
        std::vector<std::string> args;
        const char* error;
    };
    const Row rows[] = {
        {{"--script"}, "--script needs a value"},
        {{"--home", "--headless"}, "--home needs a value"},
        {{"--headless", "--home", "--steps", "150"}, "--home needs a value"},
        {{"--script", "-h", "--headless"}, "--script needs a value"},
        {{"--shots", "--out"}, "--shots needs a value"},
        {{"--online-server", "--board-seed", "7"}, "--online-server needs a value"},
        {{"--steps", "--", "5"}, "--steps needs a value"},
        {{"--window-shot", ""}, "--window-shot needs a file"},
        {{"--open-url", ""}, "--open-url needs a URL"},
        {{"--script", ""}, "--script needs a file"},
        {{"--shots", ""}, "--shots needs a folder"},
        {{"--bundle", ""}, "--bundle needs a folder"},
        {{"--home", ""}, "--home needs a folder"},
        {{"--steps", "0"}, kStepsRule},
        {{"--steps", "12x"}, kStepsRule},
        {{"--steps", "+5"}, kStepsRule},
        {{"--steps", " 5"}, kStepsRule},
        {{"--steps", "-0"}, kStepsRule},
        {{"--steps", "99999999999999999999"}, kStepsRule},
        {{"--scale", "+2"}, "--scale needs a whole number from 1 to 8, in digits only (no sign or blank)"},
        {{"--run-ms", "\t100"}, "--run-ms needs a whole number from 1 to 86400000, in digits only (no sign or blank)"},
        {{"--orientation", "7"}, "--orientation needs 1, 2, 3 or 4"},
        {{"--device", "watch"}, "--device needs phone, mediaplayer or tablet"},
        {{"--fast"}, "unknown option --fast"},
        {{"--board-seed", "-1"}, kSeedRule},
        {{"--board-seed", "4294967296"}, kSeedRule},
        {{"--board-seed", "7x"}, kSeedRule},
        {{"--board-seed", "+7"}, kSeedRule},
        {{"--board-seed", " 7"}, kSeedRule},
        {{"--board-seed", "99999999999999999999"}, kSeedRule},
        {{"-x"}, "unknown option -x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_FALSE(CommandLine::Parse(row.args, error));
        EXPECT_EQ(error, row.error);
    }
    // Each refusal names the part of the URL that is wrong.
    const std::string scheme = "--online-server needs an http or https URL";
    const std::string host = "--online-server needs a host: a name, an IPv4 address or an IPv6 address in brackets";
    const std::string port = "--online-server needs a port from 1 to 65535, or none for the scheme's own";
    const std::string user = "--online-server takes no user name or password";
    const std::string query = "--online-server takes no query or fragment: the servers' paths are appended to it";
    const std::string path = "--online-server needs a path without spaces, control characters or other than ASCII";
    const std::string plain = "--online-server takes plain http only to a server on this machine: use https";
    const std::string machine =
        "--online-server takes plain http to this machine only by the names localhost, 127.x.x.x or [::1]";
    const std::string utf8 = "--online-server needs a host name in UTF-8";
    const std::pair<const char*, const std::string&> refused[] = {
        {"ftp://x", scheme},
        {"127.0.0.1:8787", scheme},
        {"http//127.0.0.1", scheme},
        {"http://", host},
        {"http:///lmx", host},
        {"http://[]:80", host},
        {"http://[.]/", host},
        {"http://[::1]x/", host},
        {"http://[fe80::1%25eth0]/", host},
        {"http://-/", host},
        {"http://-a.example/", host},
        {"http://a..example/", host},
        {"http://a!b/", host},
        {"https://999.1.1.1/", host},
        {"https://1.2.3.4.5/", host},
        {"http://127.0.0.1:0", port},
        {"http://127.0.0.1:65536", port},
        {"http://127.0.0.1:99999999999999999999", port},
        {"http://127.0.0.1:+80/", port},
        {"http://127.0.0.1:-80/", port},
        {"http://127.0.0.1: 80/", port},
        {"http://127.0.0.1:\t80/", port},
        {"http://127.0.0.1:\n80/", port},
        {"http://127.0.0.1:80x/", port},
        {"http://127.0.0.1:80:81/", port},
        {"http://user@127.0.0.1/", user},
        {"http://user:secret@127.0.0.1:8787/", user},
        {"http://127.0.0.1/a?b=1", query},
        {"http://127.0.0.1?b=1", query},
        {"http://127.0.0.1:8787/#top", query},
        {"http://127.0.0.1/a b", path},
        {"http://127.0.0.1/a\x01", path},
        {"http://example.com/", plain},
        {"http://128.0.0.1:8787/", plain},
        {"http://[::2]/", plain},
        {"http://[::ffff:128.0.0.1]/", plain},
        {"http://localhost./", machine},
        {"http://LocalHost.:8787/", machine},
        {"http://127.0.0.1./", machine},
        {"http://[::ffff:127.0.0.1]/", machine},
        {"https://\xff\xfe/", utf8},
        {"https://b\xC3" "cher.example/", utf8},
        {"https://\xC0\xAF.example/", utf8},
        {"https://\xED\xA0\x80.example/", utf8},
        {"https://\xF4\x90\x80\x80.example/", utf8},
    };
    for (const auto& [url, message] : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(CommandLine::Parse({"--online-server", url}, error));
        EXPECT_EQ(error, message);
    }
}

TEST(CommandLine, DocumentsFolderResolution) {
    struct Row {
        const char* name;
        std::string option;
        const char* zororareHome;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Row rows[] = {
        {"option wins", "/opt/h", "/env/h", "/xdg", "/home/u", "/opt/h/"},
        {"environment next", "", "/env/h/", "/xdg", "/home/u", "/env/h/"},
        {"xdg data home", "", nullptr, "/xdg", "/home/u", "/xdg/zororare/"},
        {"home fallback", "", "", "", "/home/u", "/home/u/.local/share/zororare/"},
        {"a relative xdg data home is ignored", "", nullptr, "rel/dir", "/home/u", "/home/u/.local/share/zororare/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Nuzo::ResolveDocumentsDir(row.option, row.zororareHome, row.xdg, row.home), row.expected);
    }
}

// The usage lists every option the parser reads, one a line: each listed
// option, by each of its names ("-h, --help"), with a value of the kind its
// line names, is read; -h and --help ask for the usage.
TEST(CommandLine, EveryOptionTheUsageListsIsRead) {
    const std::map<std::string, std::string> sampleValues = {
        {"FILE", "f.txt"}, {"DIR", "d"},   {"URL", "http://127.0.0.1:8787"},          {"N", "5"},
        {"1-4", "2"},      {"1-8", "3"},   {"phone|mediaplayer|tablet", "tablet"},
    };
    std::istringstream usage(CommandLine::Usage());
    std::string line;
    ASSERT_TRUE(std::getline(usage, line));
    EXPECT_EQ(line, "usage: zororare [option...]");
    int options = 0;
    while (std::getline(usage, line)) {
        SCOPED_TRACE(line);
        std::istringstream words(line);
        std::vector<std::string> names(1);
        std::string value;
        words >> names[0];
        if (names[0].ends_with(",")) {
            names[0].pop_back();
            ASSERT_TRUE(names[0].starts_with("-"));
            names.emplace_back();
            words >> names[1];
        }
        words >> value;
        ASSERT_TRUE(names.back().starts_with("--"));
        for (const std::string& name : names) {
            std::vector<std::string> args{name};
            if (sampleValues.contains(value)) args.push_back(sampleValues.at(value));
            std::string error;
            EXPECT_TRUE(CommandLine::Parse(args, error)) << name << ": " << error;
        }
        ++options;
    }
    EXPECT_GT(options, 0);
    std::string error;
    for (const char* asked : {"--help", "-h"}) {
        auto help = CommandLine::Parse({asked}, error);
        ASSERT_TRUE(help) << error;
        EXPECT_TRUE(help->help) << asked;
    }
    EXPECT_FALSE(CommandLine::Parse({}, error)->help);
}
