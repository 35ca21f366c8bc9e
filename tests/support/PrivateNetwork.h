#pragma once
// A network of the test's own: the calling thread (and every thread and
// program it starts afterwards) moves into a new network namespace holding
// only a loopback interface, which is down, so nothing has a route until the
// test makes one with `ip`. The thread moves back when the object goes.
// Making a namespace needs the right to (root); where it is missing the
// test skips.

#include <string>

namespace ZrTest {

class PrivateNetwork {
public:
    PrivateNetwork();
    ~PrivateNetwork();
    PrivateNetwork(const PrivateNetwork&) = delete;
    PrivateNetwork& operator=(const PrivateNetwork&) = delete;

    // Whether the thread is in the private network; why not in Why().
    bool Entered() const { return mEntered; }
    const std::string& Why() const { return mWhy; }

    // Runs `ip` with the arguments inside the private network; true when it
    // succeeded.
    bool Ip(const std::string& arguments) const;

private:
    int mOriginal = -1;
    bool mEntered = false;
    std::string mWhy;
};

} // namespace ZrTest
