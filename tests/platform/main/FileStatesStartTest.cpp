// The real program started with the files and folders it reads at start in
// every state a player's machine can leave them in: a link loop, a link to
// nothing, a named pipe, a folder, an empty file, a file no one may read, a
// folder no one may search, in the Documents folder and in the bundle. Every
// start reaches the main menu or ends with "cannot start" and exit 1, and
// ends by itself: a pipe is never waited on, no state is thrown out of the
// program as an abort.
//
// Permissions mean little to root, so the program runs without the
// capabilities by which root overrides them: a file no one may read is one
// it cannot read, whether the test runs as root or not. It stays the test's
// user, owner of everything the test made, so it reaches its own path and
// the test's folders wherever the checkout and the temporary folder sit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

namespace fs = std::filesystem;

enum class Place { kDocuments, kBundle };
enum class End { kMainMenu, kCannotStart };

// What the test puts at a path, and how it puts back what was there. A file
// no one may read and a folder no one may search keep their contents.
enum class State { kLinkLoop, kDanglingLink, kPipe, kFolder, kEmpty, kUnreadable, kUnsearchable };

const char* Name(State state) {
    switch (state) {
    case State::kLinkLoop: return "a link loop";
    case State::kDanglingLink: return "a link to nothing";
    case State::kPipe: return "a named pipe";
    case State::kFolder: return "a folder";
    case State::kEmpty: return "an empty file";
    case State::kUnreadable: return "a file no one may read";
    case State::kUnsearchable: return "a folder no one may search";
    }
    return "?";
}

const std::vector<State> kFileStates = {State::kLinkLoop, State::kDanglingLink, State::kPipe,
                                        State::kFolder,   State::kEmpty,        State::kUnreadable};

// One row: the paths (relative to their place) put in each state together,
// and how the start must end. The paths of a row are files the game can do
// without, broken all at once; a file it needs has a row of its own, as the
// first one refused ends the start.
struct Group {
    const char* what;
    Place place;
    std::vector<std::string> paths;
    std::vector<State> states;
    End end;
};

const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"the Documents folder's files", Place::kDocuments,
         {"profile.dat", "preferences.txt", "turbo_cache", "moregames/current.txt", "normal.sav", "timed.sav",
          "net_content/more_games.xml", "net_content/banner_starfold.png", "L1_QokLog.txt"},
         kFileStates, End::kMainMenu},
        {"the Documents folder's folders", Place::kDocuments, {"net_content", "moregames"},
         {State::kLinkLoop, State::kUnsearchable}, End::kMainMenu},
        {"the Documents folder itself", Place::kDocuments, {"."}, {State::kUnsearchable}, End::kCannotStart},
        {"the manifest", Place::kBundle, {"resources.xml"}, kFileStates, End::kCannotStart},
        {"an image", Place::kBundle, {"images/game.png"}, kFileStates, End::kCannotStart},
        {"a font's glyphs", Place::kBundle, {"fonts/Text_layer0.png"}, kFileStates, End::kCannotStart},
        {"a sound", Place::kBundle, {"sounds/click.caf"}, kFileStates, End::kCannotStart},
        {"the bundle's files the game does without", Place::kBundle,
         {"music/RidiveDididor.caf", "properties/content.xml", "net_content/more_games.xml",
          "net_content/banner_starfold.png"},
         kFileStates, End::kMainMenu},
        {"the sounds folder", Place::kBundle, {"sounds"}, {State::kLinkLoop, State::kUnsearchable}, End::kCannotStart},
        {"the images folder", Place::kBundle, {"images"}, {State::kUnsearchable}, End::kCannotStart},
        {"the bundle's feed folder", Place::kBundle, {"net_content"}, {State::kLinkLoop, State::kUnsearchable},
         End::kMainMenu},
    };
    return groups;
}

// Puts the state at the path; what was there is kept beside it (or keeps
// its contents) and comes back with Restore, so one bundle copy serves
// every case.
void Apply(const std::string& path, State state) {
    const std::string kept = path + ".kept";
    switch (state) {
    case State::kUnreadable:
        if (!fs::exists(path)) std::ofstream(path) << "x";
        chmod(path.c_str(), 0);
        return;
    case State::kUnsearchable: chmod(path.c_str(), 0600); return;
    default: break;
    }
    if (fs::exists(fs::symlink_status(path))) fs::rename(path, kept);
    const std::string name = fs::path(path).filename();
    switch (state) {
    case State::kLinkLoop: ZrTest::MakeSymlink(path, name); break;
    case State::kDanglingLink: ZrTest::MakeSymlink(path, name + ".nowhere"); break;
    case State::kPipe:
        ZrTest::MakeFifo(path);
        chmod(path.c_str(), 0644); // one the user may open, and so wait on
        break;
    case State::kFolder: fs::create_directory(path); break;
    case State::kEmpty: std::ofstream(path).flush(); break;
    default: break;
    }
}

void Restore(const std::string& path, State state) {
    const std::string kept = path + ".kept";
    if (state == State::kUnreadable) {
        chmod(path.c_str(), 0644);
        return;
    }
    if (state == State::kUnsearchable) {
        chmod(path.c_str(), 0755);
        return;
    }
    fs::remove_all(path);
    if (fs::exists(fs::symlink_status(kept))) fs::rename(kept, path);
}

// Runs the program headless until its loading is done and a few steps of
// the main menu ran; killed only if it hangs.
ZrTest::ChildEnd RunProgram(const std::string& home, const std::string& bundle, const ZrTest::TempDir& output) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home, "--bundle", bundle + "/", "--steps", "120"};
    // Mesa's shader cache goes under $HOME: not the user's own.
    setup.environment = {{"HOME", output.Path()}};
    setup.withoutPermissionBypass = true;
    return ZrTest::RunChildWithin(setup, ZrTest::kHangLimit);
}

void ExpectEveryStateToEndAsItShould(Place place) {
    ZrTest::TempDir bundleParent;
    const std::string bundle = bundleParent / "bundle";
    fs::copy(ZR_GAME_BUNDLE_DIR, bundle, fs::copy_options::recursive);
    for (const Group& group : Groups()) {
        if (group.place != place) continue;
        for (State state : group.states) {
            SCOPED_TRACE(std::string(group.what) + " as " + Name(state));
            ZrTest::TempDir output;
            const std::string home = output / "home";
            // A Documents folder as a first run leaves it, without a feed of
            // its own: the game reads the bundle's.
            fs::create_directories(home + "/net_content");
            fs::create_directories(home + "/moregames");
            const std::string base = place == Place::kDocuments ? home : bundle;
            for (const std::string& path : group.paths) Apply(base + "/" + path, state);
            const ZrTest::ChildEnd end = RunProgram(home, bundle, output);
            for (const std::string& path : group.paths) Restore(base + "/" + path, state);
            if (!end.started || !end.ended) {
                ADD_FAILURE() << "the start did not end by itself: " << end.Describe() << "\n" << end.err;
                continue;
            }
            if (group.end == End::kMainMenu) {
                EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
                EXPECT_NE(end.out.find("STATE CHANGE : 0->2"), std::string::npos) << "no main menu\n" << end.err;
            } else {
                EXPECT_EQ(end.exitCode, 1) << end.Describe() << "\n" << end.err;
                EXPECT_NE(end.err.find("zororare: cannot start: "), std::string::npos) << end.err;
            }
        }
    }
}

TEST(FileStatesStart, EveryStateOfTheDocumentsFolderEndsInTheMenuOrCannotStart) {
    ExpectEveryStateToEndAsItShould(Place::kDocuments);
}

TEST(FileStatesStart, EveryStateOfTheBundleEndsInTheMenuOrCannotStart) {
    ExpectEveryStateToEndAsItShould(Place::kBundle);
}

} // namespace
