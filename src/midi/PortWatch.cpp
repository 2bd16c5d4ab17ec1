// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortWatch.h"

PortWatch::PortWatch(const PortWatchParts& parts)
    : parts_(parts), settled_("PortWatchSettled", parts.timers, parts.guard) {
    settled_.SetInterval(SettleDelay);
    settled_.OnTimeout = [this] {
        // Switched off first, so the timer fires once for each quiet spell and not every
        // SettleDelay.
        settled_.SetEnabled(false);
        Recheck(true);
    };
    parts_.system.WatchDevices(
        [poster = &parts_.poster, pending = pending_, self = std::weak_ptr<PortWatch*>(self_)] {
            // The first change sets the flag and posts; further ones return here until the posted
            // work has run. The callback holds no plain pointer to the watch, since posted work
            // may outlive it.
            if (pending->posted.exchange(true)) {
                return;
            }
            poster->Post([pending, self] {
                // Cleared before the selectors look, so a change reported during that look posts
                // again and is not lost.
                pending->posted.store(false);
                if (const std::shared_ptr<PortWatch*> watch = self.lock()) {
                    (*watch)->Changed();
                }
            });
        });
}

PortWatch::~PortWatch() {
    parts_.system.WatchDevices(nullptr);
}

void PortWatch::Changed() {
    settled_.SetEnabled(false);
    settled_.SetEnabled(true);
    Recheck(false);
}

void PortWatch::Recheck(bool settled) {
    parts_.guard.Run([this, settled] {
        parts_.output.Recheck(settled);
        parts_.input.Recheck(settled);
    });
    if (OnRechecked) {
        parts_.guard.Run(OnRechecked);
    }
}
