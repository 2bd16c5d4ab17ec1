// The machine's MIDI devices through RtMidi: the ports of the ALSA sequencer
// when it exists, then those of a running JACK server. A system that is not
// there is skipped without a word; with none, the lists are empty.
//
// Names are stable: a JACK port by its full name "client:port", an ALSA port
// by its client and port names without the numeric address. The program's
// own ports are never listed. Device numbers are positions in the list last
// returned; opening a number looks its device up again by name. Opening a
// JACK port waits for the server at most JackOpenDeadline (see JackWork).
// A change of the JACK server's ports is reported through the lifeline, one
// of the ALSA sequencer's through its announce port (AlsaAnnounceWatch).
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>
#include <string>
#include <vector>

#include "midi/MidiSystem.h"
#include "midi/adapters/AlsaAnnounceWatch.h"
#include "midi/adapters/ChangeNotice.h"
#include "midi/adapters/JackLifeline.h"
#include "midi/adapters/JackServer.h"

class RtMidiSystem : public MidiSystem {
  public:
    // clientName: the name the program's own clients carry.
    explicit RtMidiSystem(std::string clientName = "Kestrune");

    std::vector<std::string> OutputNames() override;
    std::vector<std::string> InputNames() override;
    std::unique_ptr<MidiOutConnection> OpenOutput(int device) override;
    std::unique_ptr<MidiInConnection> OpenInput(int device, MidiInputSink& sink) override;
    std::string Unreachable() override;
    void WatchDevices(std::function<void()> changed) override;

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
    std::shared_ptr<ChangeNotice> changes_ = std::make_shared<ChangeNotice>();
    JackServer jack_;
    std::unique_ptr<AlsaAnnounceWatch> alsaWatch_;
    std::vector<Device> outputs_;
    std::vector<Device> inputs_;
};
