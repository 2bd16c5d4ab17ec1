// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a message went out to the MIDI output: the driver took it, or no
// port was open, the message was empty or the driver refused it.
#pragma once

enum class SendResult { Sent, NotSent };
