// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a port of the program on JACK: the link made by
// JackLifeline::Link goes, and the port's take of the program's ports
// (JackLifeline::TakePorts) with it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "midi/adapters/linux/JackLifeline.h"
#include "threads/BackgroundWork.h"

// Undoes the link (none for 0), then releases the take when there is one,
// in the background, as a stopped server would hold them; nothing once the
// server has gone, when there is nothing to undo and the client must not
// be touched.
inline void ReleaseInBackground(const std::shared_ptr<JackLifeline>& lifeline,
                                JackLifeline::OwnPort own, const std::string& device,
                                std::uint64_t link, bool taken) {
    if ((link == 0 && !taken) || lifeline->Lost()) {
        return;
    }
    CloseInBackground([lifeline, own, device, link, taken] {
        std::unique_lock<std::mutex> opening = HoldClientOpens();
        if (lifeline->Gone()) {
            return;
        }
        if (link != 0) {
            lifeline->Unlink(own, device, link);
        }
        if (taken) {
            lifeline->ReleasePorts();
        }
    });
}
