// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/SecondStart.h"

#include <cstdio>
#include <string>

// Tries the claim first and writes to stderr only when it is refused or comes with trouble;
// nullopt lets the start go on, a status ends it.
std::optional<int> RefuseSecondStart(InstanceClaim& claim,
                                     const std::filesystem::path& settingsFile) {
    const std::u8string path = settingsFile.u8string();
    const std::string settings(path.begin(), path.end());
    // Take also returns true when no claim could be made; a non-empty Trouble tells that case from
    // a claim held.
    if (claim.Take()) {
        if (const std::string trouble = claim.Trouble(); !trouble.empty()) {
            const std::string line = "kestrune: a second start with the settings " + settings +
                                     " would run beside this one: " + trouble + "\n";
            std::fputs(line.c_str(), stderr);
        }
        return std::nullopt;
    }
    // Whether or not the holder answers, the status is 3; only the line differs.
    const std::string line = claim.AskHolder(InstanceRequest::Raise)
                                 ? "kestrune: already running with the settings " + settings +
                                       "; its window was asked to come to the front\n"
                                 : "kestrune: already running with the settings " + settings +
                                       ", but its window does not answer\n";
    std::fputs(line.c_str(), stderr);
    return AlreadyRunningStatus;
}
