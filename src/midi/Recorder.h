// SPDX-License-Identifier: GPL-3.0-or-later
// What can be asked of the recorder, in the words of the one who runs it.
// Each verb builds its message and hands it to the sender, and says whether
// it went out. The window's buttons, the keypad and the remote all ask
// through here; when to ask (press or release, single or double click, the
// jog) is the business of whoever calls.
#pragma once

#include <bitset>
#include <cstddef>
#include <functional>
#include <span>

#include "midi/MidiOutputPort.h"
#include "midi/MmcDevices.h"
#include "midi/MmcProtocol.h"

// A time on the recorder, as LOCATE carries it.
struct LocateTime {
    Byte hours = 0;
    Byte minutes = 0;
    Byte seconds = 0;
    Byte frames = 0;
};

// The armed tracks, track 1 in bit 0.
using TrackSet = std::bitset<24>;

// The three record modes, each switched on or off.
enum class RecordMode { AllInput, AutoInput, Rehearse };

// The one way out to the MIDI output: hands each complete message, F0 to F7,
// to the output port as one System Exclusive message.
class MmcSender {
  public:
    explicit MmcSender(MidiOutputPort& port) : port_(port) {}

    // A failure (port closed, driver refusal) is only reported in the
    // result: nothing is retried, thrown or shown.
    SendResult Send(std::span<const Byte> message);

  private:
    MidiOutputPort& port_;
};

class Recorder {
  public:
    explicit Recorder(MmcSender& sender) : sender_(sender) {}

    // Where the verbs below send: every machine and machines 0 up, unless set.
    const MmcDevices& Devices() const { return devices_; }
    void SetDevices(const MmcDevices& devices) {
        if (devices != devices_) {
            devices_ = devices;
            if (OnDevicesChange) {
                OnDevicesChange();
            }
        }
    }
    // Runs when SetDevices changed them.
    std::function<void()> OnDevicesChange;

    // DEFERRED PLAY: the machine plays once a locate under way has ended.
    SendResult Play();
    // The STOP key. The machines stop on PAUSE, which keeps them ready to
    // play, so Stop and Pause send the same PAUSE on purpose; MMC STOP is
    // never sent.
    SendResult Stop();
    SendResult Pause();
    SendResult Rewind();
    SendResult FastForward();
    // RECORD STROBE.
    SendResult Record();
    SendResult Eject();
    // The maker's own unthread message.
    SendResult Unthread();
    SendResult Locate(const LocateTime& at);

    // Arms exactly these tracks and safes the others: the machines from the
    // first arming device up (one or three) each get their equal share, in
    // one message per machine. Sent only when every machine's message went
    // out.
    SendResult ArmTracks(const TrackSet& armed, std::size_t machines);

    SendResult SetRecordMode(RecordMode mode, bool on);

    // Runs after every verb with its result, so that a press that sent
    // nothing can be told where the operator looks.
    std::function<void(SendResult)> OnAnswered;

  private:
    SendResult Command(MmcCommand command);
    SendResult Send(std::span<const Byte> message);
    SendResult Answer(SendResult result);

    MmcSender& sender_;
    MmcDevices devices_;
};
