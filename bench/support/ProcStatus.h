#pragma once
// The process's memory as the kernel counts it in /proc/self/status.

#include <cstdio>

namespace BenchSupport {

struct ProcStatus {
    long residentKb = 0;  // VmRSS
    long highWaterKb = 0; // VmHWM: the largest resident size so far
    long anonKb = 0;      // RssAnon: heap, stacks, the driver's buffers
    long fileKb = 0;      // RssFile: the program and its libraries
};

// All zero when the file cannot be read.
inline ProcStatus ReadProcStatus() {
    ProcStatus figures;
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return figures;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) figures.residentKb = kb;
        else if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) figures.highWaterKb = kb;
        else if (std::sscanf(line, "RssAnon: %ld", &kb) == 1) figures.anonKb = kb;
        else if (std::sscanf(line, "RssFile: %ld", &kb) == 1) figures.fileKb = kb;
    }
    std::fclose(status);
    return figures;
}

} // namespace BenchSupport
