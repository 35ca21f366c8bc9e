// The program watches the route to the game server it is given: run in a
// private network whose loopback interface is down, it logs that the server
// cannot be reached; with the interface up, that it can.
#include <gtest/gtest.h>

#include "tests/support/ChildProgram.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the program briefly against a game server on this machine (none
// answers: only the route matters); its log.
std::string LogOfARun() {
    ZrTest::TempDir home;
    home.WriteFile("script.txt", "300 end\n");
    const std::string script = home / "script.txt";
    ZrTest::ChildSetup program;
    program.args = {ZR_PROGRAM, "--headless", "--home", home.Path(), "--script", script, "--online-server",
                    "http://127.0.0.1:9"};
    program.out = ZrTest::ChildStream::DevNull;
    const ZrTest::ChildEnd end = ZrTest::RunChild(program);
    // The watcher starts with the online service, before loading: a run
    // that ends before loading has (a loaded machine) has still logged it.
    EXPECT_EQ(end.signal, 0) << end.Describe() << "\n" << end.err;
    return home.ReadFile("L1_QokLog.txt");
}

TEST(ProgramReachability, TheProgramWatchesTheRouteToItsGameServer) {
    ZrTest::PrivateNetwork network;
    if (!network.Entered()) GTEST_SKIP() << network.Why();
    const std::string down = LogOfARun();
    EXPECT_NE(down.find("Reachability Flags: -- ------"), std::string::npos);
    EXPECT_NE(down.find("Internet not reachable"), std::string::npos);
    ASSERT_TRUE(network.Ip("link set lo up"));
    const std::string up = LogOfARun();
    EXPECT_NE(up.find("Reachability Flags: -R ----ld"), std::string::npos);
    EXPECT_NE(up.find("Internet reachable via Wi-Fi"), std::string::npos);
}

} // namespace
