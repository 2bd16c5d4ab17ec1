// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/CloseRunning.h"

#include <cstdio>
#include <string>
#include <thread>

namespace {

// Asks the holder of the claim to close, then finds out whether it has gone by trying to take the
// claim itself, again and again. Each try uses a fresh claim object that is destroyed at once, so
// a successful try does not leave this process as the holder. The outcome goes to stderr in one
// line and back to the caller as a status.
void Say(const std::string& line) {
    std::fputs(("kestrune: " + line + "\n").c_str(), stderr);
}

}  // namespace

int CloseRunning(const std::function<std::unique_ptr<InstanceClaim>()>& makeClaim,
                 const std::filesystem::path& settingsFile, std::chrono::milliseconds wait) {
    const std::u8string path = settingsFile.u8string();
    const std::string settings(path.begin(), path.end());
    if (makeClaim()->Take()) {
        Say("no Kestrune runs with the settings " + settings);
        return 0;
    }
    std::unique_ptr<InstanceClaim> asker = makeClaim();
    // Take runs first because it finds the holder that AskHolder then addresses. If the holder has
    // gone meanwhile, Take succeeds and nobody is asked; the reset below gives that claim up
    // again, so the first try in the loop can succeed.
    const bool reached = !asker->Take() && asker->AskHolder(InstanceRequest::Close);
    asker.reset();
    // The claim goes with the holder's window, once its settings are saved.
    constexpr std::chrono::milliseconds Pause{100};
    // Counts pauses, not clock time: a wait of 5000 ms gives at most 50 tries, and a wait of zero
    // gives none.
    for (std::chrono::milliseconds waited{0}; waited < wait; waited += Pause) {
        if (makeClaim()->Take()) {
            Say("the Kestrune running with the settings " + settings + " has closed");
            return 0;
        }
        std::this_thread::sleep_for(Pause);
    }
    Say(std::string(reached ? "the Kestrune running with the settings " + settings +
                                  " was asked to close, but still runs"
                            : "the Kestrune running with the settings " + settings +
                                  " does not answer and still runs"));
    return StillRunningStatus;
}
