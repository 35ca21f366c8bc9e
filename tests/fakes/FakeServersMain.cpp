// The local game server and social network for a developer: serves both on
// one loopback port until interrupted, keeping the world in a state file.
//
//   zororare-fake-servers [--port N] [--state FILE]
//
// Port 0 takes any free one; the first line printed names the address.
//
// A developer build of the game points at http://127.0.0.1:8787 by default
// (see README).
#include "source/online/OnlineBuildConfig.h"
#include "tests/fakes/FakeOnlineServer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

void LoadState(ZrFake::FakeOnlineWorld& world, const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json state = nlohmann::json::parse(text.str(), nullptr, false);
    try {
        world.Load(state);
    } catch (const nlohmann::json::exception&) {
        std::fprintf(stderr, "zororare-fake-servers: ignoring the unreadable state in %s\n", path.c_str());
    }
}

void SaveState(ZrFake::FakeOnlineWorld& world, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << world.Save().dump(2) << "\n";
}

constexpr const char* kUsage =
    "usage: zororare-fake-servers [--port N] [--state FILE]\n"
    "  Serves the local game server and social network on 127.0.0.1:N\n"
    "  (8787 by default; 0 takes any free port) until interrupted, keeping\n"
    "  the world in FILE between runs.\n";

} // namespace

int main(int argc, char** argv) {
    int port = 8787;
    std::string statePath;
    for (int i = 1; i < argc; i += 2) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (valued && std::strcmp(argv[i], "--port") == 0) {
            port = std::atoi(argv[i + 1]);
        } else if (valued && std::strcmp(argv[i], "--state") == 0) {
            statePath = argv[i + 1];
        } else {
            std::fprintf(stderr, "zororare-fake-servers: unknown or incomplete option %s\n", argv[i]);
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    ZrFake::FakeOnlineServer server(ZR_SCORE_CHECKSUM_SECRET);
    if (!statePath.empty()) LoadState(server.World(), statePath);
    if (!server.Start(port)) {
        // Most often another copy of these servers already has the port.
        const int reason = server.StartError();
        std::fprintf(stderr, "zororare-fake-servers: cannot listen on 127.0.0.1:%d: %s\n", port,
                     reason != 0 ? std::strerror(reason) : "the port cannot be had");
        return 1;
    }
    std::printf("zororare-fake-servers: game server %s, social network %s\n", server.GameServerUrl().c_str(),
                server.BaseUrl().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    if (!statePath.empty()) SaveState(server.World(), statePath);
    return 0;
}
