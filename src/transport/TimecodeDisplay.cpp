// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TimecodeDisplay.h"

// Keeps one position that several writers change and four labels show. Quarter frames fill it a
// nibble at a time, while a full frame replaces all four fields at once. NormalizeAndShow serves
// arithmetic done on the fields from outside: it carries or borrows first, then settles what is
// left, then shows the result. LocateHere sends the bytes as they stand, so a caller that has
// stepped a field normalises before it.
void TimecodeDisplay::NormalizeAndShow() {
    TimecodePosition& p = position_;
    // Carry or borrow one unit.
    if (p.Seconds < 0) {
        p.Minutes = AddWrapped(p.Minutes, -1);
    }
    if (p.Minutes < 0) {
        p.Hours = AddWrapped(p.Hours, -1);
    }
    // Seconds carry before the minutes are tested, so that one carry can cause the next: 0:59:62
    // becomes minute 60 and then hour 1, and the resets further down leave 1:00:00.
    if (p.Seconds > 59) {
        p.Minutes = AddWrapped(p.Minutes, 1);
    }
    if (p.Minutes > 59) {
        p.Hours = AddWrapped(p.Hours, 1);
    }
    // Put what is still out of range on a boundary: a borrow lands at the end
    // of the previous unit, a carry at the start of the next, and below zero
    // everything stops at 0.
    if (p.Seconds < 0) {
        // Settled before the minutes, because the choice needs to see whether they are still
        // negative. 0:01:-2 has borrowed down to minute 0 and gives 0:00:59; 0:00:-2 has taken
        // minutes and hours to -1 and ends at 0:00:00.
        p.Seconds = p.Minutes < 0 ? 0 : 59;
    }
    if (p.Minutes < 0) {
        p.Minutes = p.Hours < 0 ? 0 : 59;
    }
    if (p.Hours < 0) {
        p.Hours = 0;
    }
    if (p.Seconds > 59) {
        p.Seconds = 0;
    }
    if (p.Minutes > 59) {
        p.Minutes = 0;
    }
    if (p.Hours == 0 && p.Minutes == 0 && p.Seconds == 0) {
        p.Frames = 0;
    }
    ShowAll();
}

void TimecodeDisplay::ShowAll() {
    labels_.hours.SetCaption(FieldText(position_.Hours));
    labels_.minutes.SetCaption(FieldText(position_.Minutes));
    labels_.seconds.SetCaption(FieldText(position_.Seconds));
    labels_.frames.SetCaption(FieldText(position_.Frames));
}

void TimecodeDisplay::ApplyQuarterFrame(Byte data) {
    const int piece = data >> 4;
    const Byte nibble = data & 0x0F;
    const int high = nibble * 16;
    TimecodePosition& p = position_;
    switch (piece) {
        case 0:
            p.Frames = static_cast<std::int8_t>(nibble);
            break;
        case 1:
            // The low nibble came first and replaced the field, so the high one is added on top: 7
            // and then 1 give 7 + 16 = 23. The label waits for this piece, as the field is
            // incomplete until then.
            p.Frames = AddWrapped(p.Frames, high);
            labels_.frames.SetCaption(FieldText(p.Frames));
            break;
        case 2:
            p.Seconds = static_cast<std::int8_t>(nibble);
            break;
        case 3:
            p.Seconds = AddWrapped(p.Seconds, high);
            labels_.seconds.SetCaption(FieldText(p.Seconds));
            break;
        case 4:
            p.Minutes = static_cast<std::int8_t>(nibble);
            break;
        case 5:
            p.Minutes = AddWrapped(p.Minutes, high);
            labels_.minutes.SetCaption(FieldText(p.Minutes));
            break;
        case 6:
            p.Hours = static_cast<std::int8_t>(nibble);
            break;
        case 7:
            // In MIDI time code this last piece also carries the frame rate beside the hour's top
            // bit, so the mask is applied before the hours are stored and shown.
            p.Hours =
                static_cast<std::int8_t>(static_cast<Byte>(AddWrapped(p.Hours, high)) & HoursMask);
            labels_.hours.SetCaption(FieldText(p.Hours));
            break;
        default:
            break;
    }
}

void TimecodeDisplay::ApplyFullFrame(const FullFrameInput& frame) {
    position_.Hours = static_cast<std::int8_t>(frame.hours);
    position_.Minutes = static_cast<std::int8_t>(frame.minutes);
    position_.Seconds = static_cast<std::int8_t>(frame.seconds);
    position_.Frames = static_cast<std::int8_t>(frame.frames);
    ShowAll();
}

void TimecodeDisplay::LocateHere() {
    recorder_.Locate({static_cast<Byte>(position_.Hours), static_cast<Byte>(position_.Minutes),
                      static_cast<Byte>(position_.Seconds), static_cast<Byte>(position_.Frames)});
}
