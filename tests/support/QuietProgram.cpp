#include "tests/support/QuietProgram.h"

#include "tests/support/ChildProgram.h"

namespace ZrTest {

pid_t StartQuietProgram(const std::vector<std::string>& args) {
    ChildSetup setup;
    setup.args = args;
    setup.out = ChildStream::DevNull;
    setup.err = ChildStream::DevNull;
    return ChildProgram(setup).Release();
}

} // namespace ZrTest
