// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI devices in memory. Outputs record what is sent to them; the test
// injects input on an open input as the driver thread would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiSystem.h"

using Bytes = std::vector<std::uint8_t>;

class FakeMidiSystem : public MidiSystem {
  public:
    struct Sent {
        std::string device;
        Bytes bytes;
    };

    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
    // Device names that refuse to open.
    std::vector<std::string> unopenable;
    // When set, every send is refused, as by a refusing driver.
    bool refuseSends = false;

    // How many times a device list was read, of either kind: a real
    // system numbers its devices anew at each read.
    int listings = 0;

    // Everything sent to any output, in order.
    std::vector<Sent> sent;
    // Only the bytes of every message sent, in order.
    std::vector<Bytes> SentBytes() const;

    std::vector<std::string> OutputNames() override {
        ++listings;
        return outputs;
    }
    std::vector<std::string> InputNames() override {
        ++listings;
        return inputs;
    }
    std::unique_ptr<MidiOutConnection> OpenOutput(int device) override;
    std::unique_ptr<MidiInConnection> OpenInput(int device, MidiInputSink& sink) override;
    std::string Unreachable() override { return unreachable; }
    std::string NoDevices() override { return noDevices; }
    ServerLink Server() override { return server; }
    void WatchDevices(std::function<void()> changed) override { watcher = std::move(changed); }

    // What Unreachable and NoDevices say.
    std::string unreachable;
    std::string noDevices;
    // What Server says.
    ServerLink server = ServerLink::None;
    // The function WatchDevices was given last.
    std::function<void()> watcher;
    // Calls the watcher, as the system's thread does when devices change.
    void Announce() {
        if (watcher) {
            watcher();
        }
    }

    // The sink of the open input, or nullptr.
    MidiInputSink* openInput = nullptr;
    std::string openInputName;
    int openOutputs = 0;
    // How many outputs and inputs have been opened in all.
    int outputOpens = 0;
    int inputOpens = 0;

    // Delivers one message to the open input, as the driver thread would.
    void Inject(const Bytes& bytes);

    // The device of that name went and another of the same name came: the
    // connections open now on it are no longer linked.
    void Replace(const std::string& name);

    // Whether each connection opened so far is linked, by device name.
    struct Link {
        std::string device;
        std::weak_ptr<bool> linked;
    };
    std::vector<Link> links;
};
