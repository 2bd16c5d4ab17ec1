// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/ProcessEnd.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

// Ends the process without destructors or atexit handlers, so the C streams are flushed first.
void EndProcess(int status) {
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
    std::_Exit(status);
}
