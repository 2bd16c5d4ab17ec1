// The keyboard command interpreter: digits toggle tracks, "/" and "-" wind,
// "*" stops, "+" plays, two-key commands safe or arm all, and "0" followed by
// a digit starts direct time entry, which locates when a non-digit ends it.
#include <array>
#include <cstdlib>
#include <string>

#include "app/Unit1.h"
#include "midi/Commands.h"
#include "transport/Position.h"

namespace {

constexpr int TrackCount = 24;
constexpr int WindStepSeconds = 5;
constexpr int HD24 = 0;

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
    const int magnitude = std::abs(static_cast<int>(field)) % 100;
    return {static_cast<char>('0' + magnitude / 10), static_cast<char>('0' + magnitude % 10)};
}

std::int8_t FieldOf(const std::string& digits, std::size_t at) {
    return static_cast<std::int8_t>((digits[at] - '0') * 10 + (digits[at + 1] - '0'));
}

}  // namespace

void TForm1::FormKeyPress(Uncopyable* /*sender*/, char& key) {
    const char k = key;
    key = 0;
    if (DirectEntry) {
        if (IsDigit(k)) {
            std::string digits = TwoDigits(Position.Hours) + TwoDigits(Position.Minutes) +
                                 TwoDigits(Position.Seconds);
            digits.push_back(k);
            digits.erase(0, 1);
            Position.Hours = FieldOf(digits, 0);
            Position.Minutes = FieldOf(digits, 2);
            Position.Seconds = FieldOf(digits, 4);
            HOUR.SetCaption(PadTwoDigits(std::to_string(Position.Hours)));
            MIN.SetCaption(PadTwoDigits(std::to_string(Position.Minutes)));
            SEC.SetCaption(PadTwoDigits(std::to_string(Position.Seconds)));
            FRAME.SetCaption(PadTwoDigits(std::to_string(Position.Frames)));
            return;
        }
        DirectEntry = false;
        NormalizeAndShowPosition();
        LocateToPosition();
        return;
    }
    if (!IsCommandKey(k)) {
        if (keytimer.Enabled()) {
            keytimer.SetEnabled(false);
            ExecuteKeyCommand(std::string(1, LastKey));
        }
        ExecuteKeyCommand(std::string(1, k));
        return;
    }
    if (!keytimer.Enabled()) {
        LastKey = k;
        keytimer.SetEnabled(true);
        return;
    }
    keytimer.SetEnabled(false);
    if (LastKey == '0' && k != '0') {
        DirectEntry = true;
        Position = TimecodePosition{};
        // The second key is the entry's first key: digit or end.
        char entered = k;
        FormKeyPress(this, entered);
        return;
    }
    ExecuteKeyCommand(std::string{LastKey, k});
}

void TForm1::keytimerTimer(Uncopyable* /*sender*/) {
    keytimer.SetEnabled(false);
    ExecuteKeyCommand(std::string(1, LastKey));
}

void TForm1::ExecuteKeyCommand(const std::string& command) {
    const std::array<TrackButton*, TrackCount> tracks = TrackButtons();
    for (int n = 1; n <= TrackCount; ++n) {
        if (command == std::to_string(n)) {
            ToggleTrack(*tracks[static_cast<std::size_t>(n - 1)]);
        }
    }
    if (command == "/") {
        if (CONFIG.ItemIndex() == HD24) {
            Position.Seconds = static_cast<std::int8_t>(Position.Seconds - WindStepSeconds);
            NormalizeAndShowPosition();
            LocateToPosition();
        } else {
            MmcRewind(DeviceAll);
        }
    }
    if (command == "-") {
        if (CONFIG.ItemIndex() == HD24) {
            Position.Seconds = static_cast<std::int8_t>(Position.Seconds + WindStepSeconds);
            NormalizeAndShowPosition();
            LocateToPosition();
        } else {
            MmcFastForward(DeviceAll);
        }
    }
    if (command == "*") {
        StopClick();
    }
    if (command == "+") {
        PlayClick(this);
    }
    if (command == "..") {
        RecClick(this);
    }
    if (command == "00") {
        SAFEALLClick(this);
    }
    if (command == "99") {
        ARMALLClick(this);
    }
}
