// SPDX-License-Identifier: GPL-3.0-or-later
// Checks shared by the transport and decoder tests: the position as raw
// bytes, and the lamps of the transport row as one text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/WindowController.h"
#include "support/MmcBytes.h"
#include "transport/Position.h"

// A position, hours first. Fields are raw bytes: 200 and -56 are the same.
struct Time {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
};

inline void SetPosition(RecorderModel& model, const Time& t) {
    model.SetPosition({static_cast<std::int8_t>(t.hours), static_cast<std::int8_t>(t.minutes),
                       static_cast<std::int8_t>(t.seconds), static_cast<std::int8_t>(t.frames)});
}

inline ::testing::AssertionResult PositionIs(const TimecodePosition& position, const Time& t) {
    const auto same = [](std::int8_t field, int expected) {
        return field == static_cast<std::int8_t>(expected);
    };
    if (same(position.Hours, t.hours) && same(position.Minutes, t.minutes) &&
        same(position.Seconds, t.seconds) && same(position.Frames, t.frames)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "position is " << int{position.Hours} << ":" << int{position.Minutes} << ":"
           << int{position.Seconds} << "." << int{position.Frames};
}

// The labels HOUR, MIN, SEC and FRAME, joined as "hh:mm:ss.ff".
inline std::string TimeLabels(const WindowController& controller) {
    return controller.controls.timecode.hours.Caption() + ":" +
           controller.controls.timecode.minutes.Caption() + ":" +
           controller.controls.timecode.seconds.Caption() + "." +
           controller.controls.timecode.frames.Caption();
}

// The names of the lit transport buttons, in row order, e.g. "REC PLAY".
inline std::string LitTransport(const WindowController& controller) {
    std::string lit;
    for (const SpeedButton* b :
         {&controller.controls.transport.rewind, &controller.controls.transport.stop,
          &controller.controls.transport.fastForward, &controller.controls.transport.play,
          &controller.controls.transport.record, &controller.controls.transport.eject}) {
        if (b->Down()) {
            lit += (lit.empty() ? "" : " ") + b->Name();
        }
    }
    return lit;
}

// The LOCATE message to all machines for this position (fields in range).
inline Bytes LocateBytes(const Time& t) {
    const auto byte = [](int v) { return static_cast<Byte>(v); };
    return Locate(byte(t.hours), byte(t.minutes), byte(t.seconds), byte(t.frames));
}
