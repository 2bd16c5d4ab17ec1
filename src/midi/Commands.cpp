#include "midi/Commands.h"

#include <algorithm>

#include "midi/MidiOutputPort.h"

MidiOutputPort* OutputPort = nullptr;

namespace {

constexpr Byte SysEx = 0xF0;
constexpr Byte EndOfExclusive = 0xF7;
constexpr Byte UniversalRealTime = 0x7F;
constexpr Byte MmcCommand = 0x06;
constexpr Byte MmcWrite = 0x40;
constexpr Byte MmcLocateCommand = 0x44;
constexpr Byte LocateTarget = 0x01;
constexpr Byte TimeType30Fps = 0x60;  // time code type 3 in bits 5 and 6 of the hour byte
constexpr Byte FieldTrackRecordReady = 0x4F;
constexpr Byte LargestHour = 31;
constexpr Byte LargestDataByte = 0x7F;

Byte DataByte(Byte value) {
    return std::min(value, LargestDataByte);
}

int SendOneByteCommand(Byte device, Byte command) {
    const std::array<Byte, 6> message = {
        SysEx,              // System Exclusive
        UniversalRealTime,  // universal real-time
        DataByte(device),   // device ID
        MmcCommand,         // MMC command
        command,            // the command
        EndOfExclusive,     // end of exclusive
    };
    SendSysEx(message);
    return 0;
}

}  // namespace

void SendSysEx(const Byte* bytes, std::size_t count) {
    try {
        if (OutputPort != nullptr) {
            OutputPort->SendLongMessage(bytes, count);
        }
    } catch (...) {
        // A lost message is not reported: the caller goes on as if it was sent.
    }
}

int MmcDeferredPlay(Byte device) {
    return SendOneByteCommand(device, 0x03);
}
int MmcFastForward(Byte device) {
    return SendOneByteCommand(device, 0x04);
}
int MmcRewind(Byte device) {
    return SendOneByteCommand(device, 0x05);
}
int MmcRecordStrobe(Byte device) {
    return SendOneByteCommand(device, 0x06);
}
int MmcPause(Byte device) {
    return SendOneByteCommand(device, 0x09);
}
int MmcEject(Byte device) {
    return SendOneByteCommand(device, 0x0A);
}

int MmcLocate(Byte device, Byte hours, Byte minutes, Byte seconds, Byte frames) {
    const std::array<Byte, 13> message = {
        SysEx,              // System Exclusive
        UniversalRealTime,  // universal real-time
        DataByte(device),   // device ID
        MmcCommand,         // MMC command
        MmcLocateCommand,   // LOCATE
        0x06,               // bytes that follow, up to F7
        LocateTarget,       // TARGET
        static_cast<Byte>(std::min(hours, LargestHour) + TimeType30Fps),  // type and hours
        DataByte(minutes),                                                // minutes
        DataByte(seconds),                                                // seconds
        DataByte(frames),                                                 // frames
        0x00,                                                             // subframes
        EndOfExclusive,                                                   // end of exclusive
    };
    SendSysEx(message);
    return 0;
}

int MmcWriteTrackRecordReady(Byte device, std::string_view tracks) {
    if (tracks.size() != 8 && tracks.size() != 24) {
        return TrackArmWrongLength;
    }
    // r0 carries tracks 1 and 2 in bits 5 and 6; r1 on carry seven tracks each.
    std::array<Byte, 5> bitmap{};
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i] != '0' && tracks[i] != '1') {
            return TrackArmWrongCharacter;
        }
        if (tracks[i] == '1') {
            const std::size_t bit = i + 5;
            bitmap[bit / 7] = static_cast<Byte>(bitmap[bit / 7] | (1U << (bit % 7)));
        }
    }
    if (tracks.size() == 8) {
        const std::array<Byte, 11> message = {
            SysEx,                  // System Exclusive
            UniversalRealTime,      // universal real-time
            DataByte(device),       // device ID
            MmcCommand,             // MMC command
            MmcWrite,               // WRITE
            0x04,                   // bytes that follow, up to F7
            FieldTrackRecordReady,  // TRACK RECORD READY
            0x02,                   // bitmap length
            bitmap[0],              // tracks 1 and 2
            bitmap[1],              // tracks 3 to 8
            EndOfExclusive,         // end of exclusive
        };
        SendSysEx(message);
    } else {
        const std::array<Byte, 14> message = {
            SysEx,                  // System Exclusive
            UniversalRealTime,      // universal real-time
            DataByte(device),       // device ID
            MmcCommand,             // MMC command
            MmcWrite,               // WRITE
            0x07,                   // bytes that follow, up to F7
            FieldTrackRecordReady,  // TRACK RECORD READY
            0x05,                   // bitmap length
            bitmap[0],              // tracks 1 and 2
            bitmap[1],              // tracks 3 to 9
            bitmap[2],              // tracks 10 to 16
            bitmap[3],              // tracks 17 to 23
            bitmap[4],              // track 24
            EndOfExclusive,         // end of exclusive
        };
        SendSysEx(message);
    }
    return TrackArmSent;
}

void MmcWriteRecordSetting(Byte field, Byte value) {
    const std::array<Byte, 10> message = {
        SysEx,              // System Exclusive
        UniversalRealTime,  // universal real-time
        DeviceAll,          // device: all
        MmcCommand,         // MMC command
        MmcWrite,           // WRITE
        0x03,               // bytes that follow, up to F7
        field,              // the field
        0x01,               // length of the field's data
        DataByte(value),    // the value
        EndOfExclusive,     // end of exclusive
    };
    SendSysEx(message);
}
