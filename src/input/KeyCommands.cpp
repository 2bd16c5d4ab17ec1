// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/KeyCommands.h"

#include <cstdlib>

namespace {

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

KeyCommands::KeyCommands(RecorderModel& model, RecorderCommands& commands, TimerFactory& timers,
                         HandlerGuard& guard)
    : model_(model), commands_(commands), keyTimer_("KeyTimer", timers, guard) {
    keyTimer_.SetInterval(SecondKeyWaitMs);
    keyTimer_.OnTimeout = [this] { OnKeyTimeout(); };
}

void KeyCommands::OnKey(char& key) {
    const char k = key;
    key = 0;
    if (directEntry_) {
        if (IsDigit(k)) {
            TimecodePosition position = model_.Position();
            std::string digits = TwoDigits(position.Hours) + TwoDigits(position.Minutes) +
                                 TwoDigits(position.Seconds);
            digits.push_back(k);
            digits.erase(0, 1);
            position.Hours = FieldOf(digits, 0);
            position.Minutes = FieldOf(digits, 2);
            position.Seconds = FieldOf(digits, 4);
            model_.SetPosition(position);
            return;
        }
        directEntry_ = false;
        model_.SetPosition(Normalized(model_.Position()));
        commands_.LocateHere();
        return;
    }
    if (!IsCommandKey(k)) {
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
    if (lastKey_ == '0' && k != '0') {
        directEntry_ = true;
        model_.SetPosition({});
        // The second key is the entry's first key: digit or end.
        char entered = k;
        OnKey(entered);
        return;
    }
    Execute(std::string{lastKey_, k});
}

void KeyCommands::OnKeyDown(char& key) {
    keyHeld_ = true;
    OnKey(key);
    keyHeld_ = false;
}

void KeyCommands::OnKeyUp(char key) {
    if (heldWind_ == 0 || (key != 0 && key != heldWind_)) {
        return;
    }
    heldWind_ = 0;
    commands_.ReleaseWind();
}

void KeyCommands::OnKeyTimeout() {
    // The timer is periodic; left running, it would repeat the command at each tick.
    keyTimer_.SetEnabled(false);
    Execute(std::string(1, lastKey_));
}

void KeyCommands::Execute(const std::string& command) {
    for (std::size_t slot = 0; slot < RecorderModel::TrackCount; ++slot) {
        if (command == std::to_string(slot + 1)) {
            commands_.ToggleTrack(slot);
        }
    }
    if (command == "/" || command == "-") {
        const int direction = command == "/" ? -1 : +1;
        if (keyHeld_) {
            heldWind_ = command[0];
            commands_.HoldWind(direction);
        } else {
            commands_.Wind(direction);
        }
    }
    if (command == "*") {
        commands_.Stop();
    }
    if (command == "+") {
        commands_.Play();
    }
    // One key for both, as a sequencer's space bar: STOP while a lamp shows
    // the recorder moving (RW, FF, PLAY or REC), PLAY otherwise.
    if (command == " ") {
        if (model_.Moving()) {
            commands_.Stop();
        } else {
            commands_.Play();
        }
    }
    if (command == "..") {
        commands_.ReleaseLamps();
    }
    if (command == "00") {
        commands_.SafeAll();
    }
    if (command == "99") {
        commands_.ArmAll();
    }
}
