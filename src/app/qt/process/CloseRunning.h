// SPDX-License-Identifier: GPL-3.0-or-later
// --close-running, for an installer or uninstaller about to replace or
// remove the program's files: asks the program that runs with this
// settings file to close (it saves its settings as at any close), and
// waits until it has let its claim go. Says in one line on stderr what
// happened.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/InstanceClaim.h"

// The exit status while the program still runs when the wait is over.
inline constexpr int StillRunningStatus = 4;

// Returns 0 once no program runs with the settings file (it closed, or none
// ran), StillRunningStatus when one still runs after wait. makeClaim makes
// a fresh claim on the settings file each time it is called.
int CloseRunning(const std::function<std::unique_ptr<InstanceClaim>()>& makeClaim,
                 const std::filesystem::path& settingsFile, std::chrono::milliseconds wait);
