// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/ProcessEnd.h"

#include <cstdlib>

// Leaves through std::exit, which runs atexit functions but destroys no callers' local objects.
void EndProcess(int status) {
    std::exit(status);
}
