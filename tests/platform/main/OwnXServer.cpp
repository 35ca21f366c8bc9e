#include "tests/platform/main/OwnXServer.h"

#include "tests/support/WaitFor.h"

namespace ZrTest {

namespace {

ChildSetup XvfbSetup() {
    ChildSetup setup;
    // -displayfd: the server takes the first free number and writes it to
    // the descriptor once it takes clients.
    setup.args = {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x1024x24"};
    return setup;
}

} // namespace

OwnXServer::OwnXServer() : mServer(XvfbSetup()) {}

std::string OwnXServer::Display(std::chrono::steady_clock::duration limit) {
    WaitUntilWithin(limit, [&] { return mServer.OutSoFar().find('\n') != std::string::npos || mServer.HasEnded(); });
    const std::string out = mServer.OutSoFar();
    const size_t end = out.find('\n');
    if (end == std::string::npos) {
        ADD_FAILURE() << "Xvfb said no display number (is xvfb installed?): " << mServer.ErrSoFar();
        return "";
    }
    return ":" + out.substr(0, end);
}

void OwnXServer::End(int signal, std::chrono::steady_clock::duration limit) {
    mServer.Signal(signal);
    mServer.WaitWithin(limit);
}

} // namespace ZrTest
