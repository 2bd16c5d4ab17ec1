// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI devices of a Linux machine: the ports of the ALSA sequencer, through
// RtMidi, when it exists, then those of a running JACK server, through
// libjack. A system that is not there is skipped without a word; with none,
// the lists are empty.
//
// Names are stable: a JACK port by its full name "client:port", an ALSA port
// by its client and port names without the numeric address. The program's
// own ports are never listed. Device numbers are positions in the list last
// returned; opening a number looks its device up again by name.
//
// On JACK the program is one client of its own name, holding its ports
// "MidiIn" and "MidiOut" for as long as it is joined (see JackLifeline), on
// every run; with that name taken by another client it joins no server and
// says so (Unreachable). Opening a JACK device links the program's port
// with it, on a thread of its own: the connection is handed out at once,
// and counts as failed once the open fails (see JackOpening). JACK opens
// run in the order they are asked for, each once the one before has ended.
// While no server answers, the program keeps trying to join one (see
// JackServer), and reports the join as a change of its devices.
// A change of the JACK server's ports is reported through the lifeline, one
// of the ALSA sequencer's through its announce port (AlsaAnnounceWatch).
//
// Joining a JACK server takes a few server periods, so the ports the
// program will open first can be opened ahead, in the background, while the rest of the program
// starts: the first open of the device of that name then takes the port opened ahead.
#pragma once

#include <rtmidi/RtMidi.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/AlsaAnnounceWatch.h"
#include "midi/adapters/linux/ChangeNotice.h"
#include "midi/adapters/linux/JackLifeline.h"
#include "midi/adapters/linux/JackMidiInput.h"
#include "midi/adapters/linux/JackOpening.h"
#include "midi/adapters/linux/JackServer.h"
#include "threads/BackgroundWork.h"
#include "threads/OpenQueue.h"

class LinuxMidiSystem : public MidiSystem {
  public:
    // clientName: the name the program's own client carries; role: whether
    // it is the program's client, with its ports, or one that only lists.
    explicit LinuxMidiSystem(std::string clientName = "Kestrune",
                             JackRole role = JackRole::Program);

    std::vector<std::string> OutputNames() override;
    std::vector<std::string> InputNames() override;
    std::unique_ptr<MidiOutConnection> OpenOutput(int device) override;
    std::unique_ptr<MidiInConnection> OpenInput(int device, MidiInputSink& sink) override;
    std::string Unreachable() override;
    std::string NoDevices() override {
        return "No MIDI port: connect the recorder's MIDI interface; for a program on this "
               "computer, start it and let it offer its JACK or ALSA MIDI ports";
    }
    ServerLink Server() override;
    void WatchDevices(std::function<void()> changed) override;

    // Starts opening the JACK ports of these full names ("client:port"; an
    // empty name for none) as the program's output and input. The first
    // OpenOutput and OpenInput take them when they open that device, and
    // drop them otherwise. Call it once, before the first open.
    void OpenAhead(const std::string& output, const std::string& input);
    // While set, no server at the first question means no server for every
    // later one, without joining again (see JackServer::KeepFailedJoin).
    void KeepFailedJoin(bool keep) { jack_.KeepFailedJoin(keep); }

    struct Device {
        RtMidi::Api api;
        std::string name;
    };

  private:
    // At the end, waits a while for the closes of the ports and of the
    // lifeline that run in the background. First, so it runs last.
    struct ClosesAwaited {
        ClosesAwaited() = default;
        ClosesAwaited(const ClosesAwaited&) = delete;
        ClosesAwaited& operator=(const ClosesAwaited&) = delete;
        ~ClosesAwaited();
    };

    // The device of that number in the list, when its system can be asked
    // to open it; a JACK device's server lifeline goes to lifeline.
    const Device* Reach(const std::vector<Device>& devices, int device,
                        std::shared_ptr<JackLifeline>& lifeline);

    ClosesAwaited closesAwaited_;
    std::string clientName_;
    OpenQueue opens_;
    std::shared_ptr<ChangeNotice> changes_ = std::make_shared<ChangeNotice>();
    JackServer jack_;
    std::unique_ptr<AlsaAnnounceWatch> alsaWatch_;
    std::vector<Device> outputs_;
    std::vector<Device> inputs_;
    // The ports being opened ahead, with the names they open and the join
    // whose server they open on.
    JackServer::FirstJoin aheadJoin_;
    std::string aheadOutputName_;
    std::unique_ptr<PendingOpen<JackMidiOutput>> aheadOutput_;
    std::string aheadInputName_;
    std::shared_ptr<SinkRelay> aheadInputRelay_;
    std::unique_ptr<PendingOpen<JackMidiInput>> aheadInput_;
};
