// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI input port. It starts closed. Open prepares the event
// queue; Start begins queueing. The driver thread only copies each message
// into a bounded queue (Capacity events; new events are dropped when it is
// full) and wakes the window's thread, which takes the queued messages in
// order and hands each one to OnMidiInput. Timing clock (F8) and active
// sensing (FE) are dropped before queueing; a System Exclusive message longer
// than SysexBufferSize is dropped whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "eventloop/HandlerGuard.h"
#include "eventloop/UiPoster.h"
#include "eventloop/Uncopyable.h"
#include "midi/DeviceSelection.h"
#include "midi/MidiMessage.h"
#include "midi/MidiPortError.h"
#include "midi/MidiSystem.h"

class MidiInputChannel;

class MidiInputPort : public Uncopyable {
  public:
    // Each run of OnMidiInput goes through the guard.
    MidiInputPort(MidiSystem& system, UiPoster& ui, HandlerGuard& guard);
    ~MidiInputPort() override;

    const std::string& DeviceName() const { return selection_.Name(); }
    void SetDeviceName(const std::string& name);  // as MidiOutputPort
    int DeviceNumber() const { return selection_.Number(); }
    void SetDeviceNumber(int device);

    // Open reads SysexBufferSize (the longest System Exclusive message kept)
    // and Capacity.
    int SysexBufferSize = 4096;
    int Capacity = 1024;

    void Open();
    void Start();
    // Stops input and drops every queued event.
    void Close();
    bool IsOpen() const { return connection_ != nullptr && !connection_->Failed(); }
    // As MidiOutputPort::Linked.
    bool Linked() const { return connection_ != nullptr && connection_->Linked(); }

    // Runs on the window's thread once for each received message, which is
    // gone once it returns.
    std::function<void(const MidiMessage&)> OnMidiInput;

    // Messages handed over per wake; the rest waits for a wake of its own, so
    // a flood of input cannot keep the window from its other events.
    static constexpr std::size_t DeliveryBatch = 64;

  private:
    void Deliver();

    MidiSystem& system_;
    UiPoster& ui_;
    HandlerGuard& guard_;
    DeviceSelection selection_;
    std::shared_ptr<MidiInputChannel> channel_;
    std::unique_ptr<MidiInConnection> connection_;
};
