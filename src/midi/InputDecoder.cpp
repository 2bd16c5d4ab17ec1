// What arrives on the MIDI input becomes display state: MTC moves the position
// and its labels, MMC commands light the transport and record mode lamps.
// Nothing is sent and no state is kept here; each event rewrites at most one
// label, so following MTC costs one repaint per quarter frame at most.
#include <algorithm>
#include <memory>

#include "app/Unit1.h"
#include "midi/Commands.h"
#include "transport/Position.h"

namespace {

constexpr std::uint8_t SysExStatus = 0xF0;
constexpr std::uint8_t QuarterFrameStatus = 0xF1;
constexpr std::uint8_t UniversalRealTime = 0x7F;
constexpr std::uint8_t MmcCommand = 0x06;
constexpr std::uint8_t HoursMask = 0x1F;  // drops the two frame rate bits

// MTC full frame, exactly this long:
//   0  F0  System Exclusive
//   1  7F  universal real-time (not examined)
//   2  dd  device ID (not examined)
//   3  01  MIDI time code
//   4  01  full message
//   5  hr  0rrhhhhh: frame rate code and hours
//   6  mn  minutes
//   7  sc  seconds
//   8  fr  frames
//   9  F7  end of exclusive (not examined)
constexpr std::uint16_t FullFrameLength = 10;

// MMC command: F0 7F dd 06 cc ... F7, at least this long.
constexpr std::uint16_t MmcMinimumLength = 6;
constexpr std::size_t MmcCommandIndex = 4;

// MMC WRITE: F0 7F dd 06 40 count field length value F7. A shorter WRITE
// holds no value and is ignored.
constexpr std::uint8_t MmcWrite = 0x40;
constexpr std::size_t WriteFieldIndex = 6;
constexpr std::size_t WriteValueIndex = 8;
constexpr std::uint16_t WriteMinimumLength = WriteValueIndex + 1;

constexpr std::uint8_t RecordModeRehearse = 0x04;
constexpr std::uint8_t MonitorOn = 0x01;

}  // namespace

void TForm1::MidiInput1MidiInput(Uncopyable* /*sender*/) {
    // The event is ours from here; it is freed on every way out.
    const std::unique_ptr<MidiMessage> event = MidiInput1.NextEvent();
    if (!event) {
        return;
    }
    if (event->Status == SysExStatus) {
        // Never trust the count beyond the bytes actually held.
        const auto count = static_cast<std::uint16_t>(
            std::min<std::size_t>(event->SysexCount, event->SysexBytes.size()));
        HandleSysEx(event->SysexBytes.data(), count);
    } else if (event->Status == QuarterFrameStatus) {
        HandleQuarterFrame(event->FirstData);
    }
}

void TForm1::HandleQuarterFrame(std::uint8_t data) {
    const int piece = data >> 4;
    const std::uint8_t nibble = data & 0x0F;
    const int high = nibble * 16;
    TimecodePosition& p = Position;
    switch (piece) {
        case 0:
            p.Frames = static_cast<std::int8_t>(nibble);
            break;
        case 1:
            p.Frames = AddWrapped(p.Frames, high);
            FRAME.SetCaption(FieldText(p.Frames));
            break;
        case 2:
            p.Seconds = static_cast<std::int8_t>(nibble);
            break;
        case 3:
            p.Seconds = AddWrapped(p.Seconds, high);
            SEC.SetCaption(FieldText(p.Seconds));
            break;
        case 4:
            p.Minutes = static_cast<std::int8_t>(nibble);
            break;
        case 5:
            p.Minutes = AddWrapped(p.Minutes, high);
            MIN.SetCaption(FieldText(p.Minutes));
            break;
        case 6:
            p.Hours = static_cast<std::int8_t>(nibble);
            break;
        case 7:
            p.Hours = static_cast<std::int8_t>(
                static_cast<std::uint8_t>(AddWrapped(p.Hours, high)) & HoursMask);
            HOUR.SetCaption(FieldText(p.Hours));
            break;
        default:
            // A data byte of 80 or more is no valid quarter frame.
            break;
    }
}

void TForm1::HandleSysEx(const std::uint8_t* bytes, std::uint16_t count) {
    if (HandleFullFrame(bytes, count)) {
        ReleaseTransportButtons();
        return;
    }
    if (count >= MmcMinimumLength && bytes[1] == UniversalRealTime && bytes[3] == MmcCommand) {
        HandleMmcCommand(bytes, count);
    }
}

bool TForm1::HandleFullFrame(const std::uint8_t* bytes, std::uint16_t count) {
    if (count != FullFrameLength || bytes[3] != 0x01 || bytes[4] != 0x01) {
        return false;
    }
    TimecodePosition& p = Position;
    p.Hours = static_cast<std::int8_t>(bytes[5] & HoursMask);
    p.Minutes = static_cast<std::int8_t>(bytes[6]);
    p.Seconds = static_cast<std::int8_t>(bytes[7]);
    p.Frames = static_cast<std::int8_t>(bytes[8]);
    HOUR.SetCaption(FieldText(p.Hours));
    MIN.SetCaption(FieldText(p.Minutes));
    SEC.SetCaption(FieldText(p.Seconds));
    FRAME.SetCaption(FieldText(p.Frames));
    return true;
}

void TForm1::HandleMmcCommand(const std::uint8_t* bytes, std::uint16_t count) {
    switch (bytes[MmcCommandIndex]) {
        case 0x01:  // STOP
        case 0x09:  // PAUSE
            ReleaseTransportButtons();
            break;
        case 0x02:  // PLAY
        case 0x03:  // DEFERRED PLAY
        case 0x07:  // RECORD EXIT
            ReleaseTransportButtons();
            PLAY.SetDown(true);
            break;
        case 0x04:  // FAST FORWARD
            ReleaseTransportButtons();
            FF.SetDown(true);
            break;
        case 0x05:  // REWIND
            ReleaseTransportButtons();
            RW.SetDown(true);
            break;
        case 0x06:  // RECORD STROBE
            ReleaseTransportButtons();
            REC.SetDown(true);
            PLAY.SetDown(true);
            break;
        case MmcWrite: {
            if (count < WriteMinimumLength) {
                break;
            }
            const std::uint8_t value = bytes[WriteValueIndex];
            switch (bytes[WriteFieldIndex]) {
                case FieldRecordMode:
                    rehearse.SetDown(value == RecordModeRehearse);
                    break;
                case FieldGlobalMonitor:
                    Allin.SetDown(value == MonitorOn);
                    break;
                case FieldRecordMonitor:
                    autoin.SetDown(value == MonitorOn);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            // RECORD PAUSE, EJECT, LOCATE and the rest change nothing.
            break;
    }
}
