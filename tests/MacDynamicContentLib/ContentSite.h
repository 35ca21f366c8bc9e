#pragma once
// A product on the local content server, as the update driver sees it:
// "latest.txt", the version and global manifests and their packages, and a
// Documents folder and bundle in a temporary folder whose live and stock
// content a test lays out.

#include "tests/DiffArcLib/FolderSnapshot.h"
#include "tests/DiffArcLib/PackageWriter.h"
#include "tests/fakes/content/FakeContentServer.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>

namespace ZrTest {

class ContentSite {
public:
    ContentSite() {
        std::filesystem::create_directories(Home());
        std::filesystem::create_directories(Bundle());
    }

    std::string Prefix() const { return server.BaseAddress(); }
    std::string Home() const { return temp / "home/"; }
    std::string Bundle() const { return temp / "bundle/"; }
    std::string Live() const { return Home() + "net_content"; }
    std::string Stock() const { return Bundle() + "net_content"; }
    std::string Staging() const { return Home() + "tmpcontent/net_content"; }
    std::string CurrentFile() const { return Home() + "moregames/current.txt"; }

    void PublishLatest(const std::string& text) { server.Serve("/Product/latest.txt", text); }
    // The manifest for the folder ("1.0.0.0" or "global") naming update.pca.
    void PublishPackage(const std::string& folder, const std::string& package) {
        const std::string path = "/Product/" + folder + "/en-us/";
        server.Serve(path + "manifest.xml",
                     "<Manifest><URI>" + Prefix() + path + "update.pca</URI></Manifest>");
        server.Serve(path + "update.pca", package);
    }

    // Writes files into a folder (made when missing), replacing what was there.
    static void LayOut(const std::string& folder, const FolderSnapshot& files) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [name, content] : files) {
            const std::filesystem::path path = std::filesystem::path(folder) / name;
            if (name.back() == '/') {
                std::filesystem::create_directories(path);
                continue;
            }
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << content;
        }
    }

    FakeContentServer server;
    TempDir temp;
};

} // namespace ZrTest
