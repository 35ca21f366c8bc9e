#pragma once
// What the log mail says about the machine.

#include <string>

namespace Nuzo {

class LogDeviceInfo {
public:
    // The machine's hardware name (for example "x86_64").
    static std::string HardwareModel();
    // The operating system's name and release.
    static std::string SystemVersion();
};

} // namespace Nuzo
