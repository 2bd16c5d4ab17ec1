// SPDX-License-Identifier: GPL-3.0-or-later
// The system's claim for the programs that share this settings file: on
// Linux a lock on a file (flock) with a local socket beside it for the
// requests, in $XDG_RUNTIME_DIR or, where that is unset or no folder of the
// user's own, in the settings file's folder; on Windows a named mutex with
// a named event for the requests. Without a settings file there is nothing
// to share, and the claim is always taken.
#pragma once

#include <filesystem>
#include <memory>

#include "app/InstanceClaim.h"

std::unique_ptr<InstanceClaim> MakeInstanceClaim(const std::filesystem::path& settingsFile);
