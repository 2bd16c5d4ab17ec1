// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MmcSender.h"

void MmcSender::Send(std::span<const Byte> message) noexcept {
    try {
        port_.SendLongMessage(message.data(), message.size());
    } catch (...) {
        // A lost message is not reported.
    }
}
