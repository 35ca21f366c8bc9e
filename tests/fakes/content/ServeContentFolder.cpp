// Serves a folder as a content site on 127.0.0.1, for trying the content
// update by hand: every file under the folder is served at its relative
// path, and "@SITE@" inside a file is replaced by the server's address (so a
// manifest can name its package). Runs until standard input closes.
//
//   serve_content_folder FOLDER [PORT]
// A bundle whose "ContentUpdateSitePrefix" is the printed address then
// updates from FOLDER/<product name>/...

#include "tests/fakes/content/FakeContentServer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: serve_content_folder FOLDER [PORT]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    ZrTest::FakeContentServer server(argc == 3 ? std::atoi(argv[2]) : 0);
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        std::string body = content.str();
        for (size_t at = body.find("@SITE@"); at != std::string::npos; at = body.find("@SITE@", at))
            body.replace(at, 6, server.BaseAddress());
        server.Serve("/" + std::filesystem::relative(item.path(), root).generic_string(), body);
    }
    std::printf("%s\n", server.BaseAddress().c_str());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
