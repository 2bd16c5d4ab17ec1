// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's MIDI devices through WinMM, named as Windows shows them.
// Output goes through WinMmOutput; input through RtMidi's WinMM API, which
// numbers the devices as WinMM does. Device numbers are positions in the
// list last returned; opening a number looks its device up again by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiSystem.h"

class WinMmMidiSystem : public MidiSystem {
  public:
    // clientName: the name the program's own clients carry.
    explicit WinMmMidiSystem(std::string clientName = "Kestrune");

    std::vector<std::string> OutputNames() override;
    std::vector<std::string> InputNames() override;
    std::unique_ptr<MidiOutConnection> OpenOutput(int device) override;
    std::unique_ptr<MidiInConnection> OpenInput(int device, MidiInputSink& sink) override;
    // WinMM opens a device at once, with no server to join: nothing is
    // opened ahead, and there is no join to keep.
    void OpenAhead(const std::string& /*output*/, const std::string& /*input*/) {}
    void KeepFailedJoin(bool /*keep*/) {}
    // WinMM is part of Windows: it can always be reached, devices or not.
    std::string Unreachable() override { return {}; }
    std::string NoDevices() override {
        return "No MIDI device: connect the recorder's MIDI interface and install its driver; "
               "for a DAW on this PC, install a loopback MIDI driver and pick its port";
    }
    // WinMM tells no one when a device comes or goes; the lists are read
    // again whenever a selector opens.
    void WatchDevices(std::function<void()> /*changed*/) override {}

  private:
    std::string clientName_;
    std::vector<std::string> outputs_;
    std::vector<std::string> inputs_;
};
