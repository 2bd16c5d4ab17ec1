// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/KeyCommands.h"

#include <cstdlib>

namespace {

// Turns single key characters into transport, arming and locate actions. OnKey either feeds direct
// time entry, holds a digit or "." until a second key or the timeout, or passes the finished
// command to Execute. The timer's enabled state itself marks that lastKey_ is waiting, so it must
// be stopped before that key is used.
constexpr int WindStepSeconds = 5;
constexpr int SecondKeyWaitMs = 1000;

bool IsDigit(char k) {
    return k >= '0' && k <= '9';
}
bool IsCommandKey(char k) {
    return k == '.' || IsDigit(k);
}

// The two decimal digits a field contributes to the HHMMSS text of direct
// entry. Fields from 0 to 99 give "%.2d"; a field outside that range (time
// code may write any byte during an entry) gives the last two digits of its
// magnitude, so the text always has six digits and the shift stays exact.
std::string TwoDigits(std::int8_t field) {
    // For example, -5 gives "05" and -128 gives "28".
    const int magnitude = std::abs(static_cast<int>(field)) % 100;
    return {static_cast<char>('0' + magnitude / 10), static_cast<char>('0' + magnitude % 10)};
}

std::int8_t FieldOf(const std::string& digits, std::size_t at) {
    return static_cast<std::int8_t>((digits[at] - '0') * 10 + (digits[at + 1] - '0'));
}

}  // namespace

KeyCommands::KeyCommands(TimecodeDisplay& timecode, TransportPanel& transport, TrackArming& arming,
                         const MachineConfig& config, Recorder& recorder, TimerFactory& timers,
                         HandlerGuard& guard)
    : timecode_(timecode),
      transport_(transport),
      arming_(arming),
      config_(config),
      recorder_(recorder),
      keyTimer_("KeyTimer", timers, guard) {
    keyTimer_.SetInterval(SecondKeyWaitMs);
    keyTimer_.OnTimeout = [this] { OnKeyTimeout(); };
}

void KeyCommands::OnKey(char& key) {
    const char k = key;
    key = 0;
    TimecodePosition& position = timecode_.Position();
    if (directEntry_) {
        if (IsDigit(k)) {
            // The digits shift left through all six places: at 00:01:23 the key 4 makes "0001234",
            // and dropping the first digit leaves 00:12:34.
            std::string digits = TwoDigits(position.Hours) + TwoDigits(position.Minutes) +
                                 TwoDigits(position.Seconds);
            digits.push_back(k);
            digits.erase(0, 1);
            position.Hours = FieldOf(digits, 0);
            position.Minutes = FieldOf(digits, 2);
            position.Seconds = FieldOf(digits, 4);
            timecode_.ShowAll();
            return;
        }
        // Any non-digit ends the entry and is used up by it, so "+" here locates but does not
        // play.
        directEntry_ = false;
        timecode_.NormalizeAndShow();
        timecode_.LocateHere();
        return;
    }
    if (!IsCommandKey(k)) {
        // The waiting key runs first, to keep the typing order: "3" then "+" toggles track 3 and
        // then plays.
        if (keyTimer_.Enabled()) {
            keyTimer_.SetEnabled(false);
            Execute(std::string(1, lastKey_));
        }
        Execute(std::string(1, k));
        return;
    }
    if (!keyTimer_.Enabled()) {
        lastKey_ = k;
        keyTimer_.SetEnabled(true);
        return;
    }
    keyTimer_.SetEnabled(false);
    // "00" is left out because it is a command of its own.
    if (lastKey_ == '0' && k != '0') {
        directEntry_ = true;
        // The entry starts from a fresh position, so "0" then "5" reads as five seconds. With "0"
        // then "." the entry ends at once and locates there.
        position = TimecodePosition{};
        // The second key is the entry's first key: digit or end.
        char entered = k;
        OnKey(entered);
        return;
    }
    Execute(std::string{lastKey_, k});
}

void KeyCommands::OnKeyTimeout() {
    // The timer is periodic; left running, it would repeat the command at each tick.
    keyTimer_.SetEnabled(false);
    Execute(std::string(1, lastKey_));
}

void KeyCommands::Wind(int seconds) {
    if (config_.WindsByLocating()) {
        TimecodePosition& position = timecode_.Position();
        // The sum may leave the range of a clock, as 3 - 5 gives -2, so it is normalized before
        // locating.
        position.Seconds = static_cast<std::int8_t>(position.Seconds + seconds);
        timecode_.NormalizeAndShow();
        timecode_.LocateHere();
    } else if (seconds < 0) {
        recorder_.Rewind();
    } else {
        recorder_.FastForward();
    }
}

void KeyCommands::Execute(const std::string& command) {
    for (std::size_t track = 1; track <= TrackArming::TrackCount; ++track) {
        // The whole text is compared, so "12" can only mean track 12, not 1 and then 2. A lone "0"
        // matches nothing.
        if (command == std::to_string(track)) {
            arming_.Toggle(track);
        }
    }
    if (command == "/") {
        Wind(-WindStepSeconds);
    }
    if (command == "-") {
        Wind(WindStepSeconds);
    }
    if (command == "*") {
        transport_.StopFromKeyboard();
    }
    if (command == "+") {
        transport_.OnPlay();
    }
    if (command == " ") {
        transport_.PlayOrStop();
    }
    if (command == "..") {
        transport_.OnRecordClick();
    }
    if (command == "00") {
        arming_.SafeAll();
    }
    if (command == "99") {
        arming_.ArmAll();
    }
}
