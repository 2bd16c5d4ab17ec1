// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI input port. It starts closed. Open prepares the event
// queue; Start begins queueing. The driver thread only copies each message
// into a bounded lock-free ring (Capacity events; new events are dropped
// when it is full), through the port's driver-facing half (MidiInputChannel,
// in MidiInputPort.cpp), and touches nothing of the window's: a timer on
// the window's thread looks into the ring, every PollInterval while input
// comes and every QuietPollInterval once none has come for QuietAfter,
// takes the queued messages in order and hands each one to OnMidiInput.
// Timing clock (F8) and active sensing (FE) are dropped before queueing; a
// System Exclusive message longer than SysexBufferSize is dropped whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "base/Uncopyable.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/TimerDriver.h"
#include "eventloop/UiPoster.h"
#include "midi/DeviceSelection.h"
#include "midi/MidiMessage.h"
#include "midi/MidiSystem.h"

class MidiInputChannel;

class MidiInputPort : public Uncopyable {
  public:
    // Each run of OnMidiInput goes through the guard. The look into the
    // ring runs on a timer of the factory while the port is started.
    MidiInputPort(MidiSystem& system, UiPoster& ui, TimerFactory& timers, HandlerGuard& guard);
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

    // How often the window's thread looks for input while the port is
    // started, in milliseconds. While input comes, about once a refresh of
    // the screen: never half a frame of 30 fps time code late, and fewer
    // looks than the 120 quarter frames a second. Once none has come for a
    // while, seldom enough that a silent input costs next to nothing, and
    // an echo still lights its lamp well within a blink.
    static constexpr int PollInterval = 16;
    static constexpr int QuietPollInterval = 50;
    static constexpr int QuietAfter = 1000;
    // Messages handed over per look; the rest waits for a look of its own,
    // posted at once, so a flood of input cannot keep the window from its
    // other events.
    static constexpr std::size_t DeliveryBatch = 64;

  private:
    // A tick of the timer: delivers, and sets the pace of the next looks.
    void Look();
    // True when it took a message.
    bool Deliver();
    void DeliverRestSoon();
    void Pace(int interval);

    MidiSystem& system_;
    UiPoster& ui_;
    HandlerGuard& guard_;
    std::unique_ptr<TimerDriver> poll_;
    int pace_ = 0;
    // Looks in a row that found nothing.
    int emptyLooks_ = 0;
    // A look for the rest of a flood is posted, and not run yet.
    bool restPosted_ = false;
    DeviceSelection selection_;
    std::shared_ptr<MidiInputChannel> channel_;
    std::unique_ptr<MidiInConnection> connection_;
};
