/*
 * Both strings come from uname, which is asked again on each call, and are empty when it fails.
 */
#include "NuzoAppFramework/log/LogDeviceInfo.h"

#include <sys/utsname.h>

namespace Nuzo {

std::string LogDeviceInfo::HardwareModel() {
    utsname names;
    if (uname(&names) != 0) return std::string();
    return names.machine;
}

std::string LogDeviceInfo::SystemVersion() {
    utsname names;
    if (uname(&names) != 0) return std::string();
    return std::string(names.sysname) + " " + names.release;
}

} // namespace Nuzo
