// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/LocateMemories.h"

void LocateMemories::Capture(std::size_t row) {
    const TimecodePosition& p = timecode_.Position();
    memories_[row].SetTimecode(static_cast<Byte>(p.Hours), static_cast<Byte>(p.Minutes),
                               static_cast<Byte>(p.Seconds), static_cast<Byte>(p.Frames));
    capture_[row].SetDown(false);
}

void LocateMemories::OnCaptureRelease(std::size_t row) {
    if (doubleClickPressed_) {
        doubleClickPressed_ = false;
        capture_[row].SetDown(false);
    }
}

void LocateMemories::Locate(std::size_t row) {
    const TimecodeBytes at = memories_[row].GetTimecode();
    recorder_.Locate({at.Hours, at.Minutes, at.Seconds, at.Frames});
}
