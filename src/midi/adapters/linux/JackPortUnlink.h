// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a link made by JackLifeline::Link, when the port of the program
// that it fed closes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "midi/adapters/linux/JackLifeline.h"
#include "threads/BackgroundWork.h"

// Undoes the link in the background, as a stopped server would hold it;
// nothing for no link (0), or once the server has gone, when there is no
// link to undo and the client must not be touched.
inline void UnlinkInBackground(const std::shared_ptr<JackLifeline>& lifeline,
                               JackLifeline::OwnPort own, const std::string& device,
                               std::uint64_t link) {
    if (link == 0 || lifeline->Lost()) {
        return;
    }
    CloseInBackground([lifeline, own, device, link] {
        std::unique_lock<std::mutex> opening = HoldClientOpens();
        if (!lifeline->Gone()) {
            lifeline->Unlink(own, device, link);
        }
    });
}
