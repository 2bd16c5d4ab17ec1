// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessMemory.h"

#include <fstream>
#include <string>

// Reads the first word of each status line and skips the rest until it meets VmRSS, given in KiB.
long RssKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
