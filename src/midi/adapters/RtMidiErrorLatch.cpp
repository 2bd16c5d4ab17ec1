// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/RtMidiErrorLatch.h"

// Debug warnings leave the latch untouched; of several other reports the last one's text stays,
// until Reset.
void RtMidiErrorLatch::Record(RtMidiError::Type type, const std::string& text, void* self) {
    auto* latch = static_cast<RtMidiErrorLatch*>(self);
    if (type == RtMidiError::DEBUG_WARNING) {
        return;
    }
    latch->failed_ = true;
    latch->text_ = text;
}
