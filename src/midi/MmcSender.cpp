// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MmcSender.h"

SendResult MmcSender::Send(std::span<const Byte> message) {
    // The port is held by reference and must outlive this sender.
    return port_.Send(message);
}
