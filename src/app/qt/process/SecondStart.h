// SPDX-License-Identifier: GPL-3.0-or-later
// A start of the program while another runs with the same settings file:
// it asks the running one to bring its window to the front, says so in one
// line on stderr, and ends with its own exit status, before anything of the
// window is made. A start that can make no claim at all says so in one
// line on stderr too, and runs.
#pragma once

#include <filesystem>
#include <optional>

#include "app/InstanceClaim.h"

inline constexpr int AlreadyRunningStatus = 3;

// Takes the claim. When another program holds it, asks that one and
// returns AlreadyRunningStatus; returns nothing when this start holds it or
// none can be made.
std::optional<int> RefuseSecondStart(InstanceClaim& claim,
                                     const std::filesystem::path& settingsFile);
