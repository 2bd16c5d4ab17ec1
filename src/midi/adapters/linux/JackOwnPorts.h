// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two ports on its JACK client, "MidiIn" and "MidiOut", and
// the process callback that serves both. Opening a port of the program
// takes them and attaches to one (see JackMidiInput, JackMidiOutput). The
// first take registers both, under the same names on every run, so that
// the links a patchbay keeps for them hold, and sets the callback; the
// last release unregisters them and takes the callback away again. So
// while no port of the program is open, its client is out of the server's
// cycle and costs no work per cycle, as a client with no callback does.
// The callback can only change while the client is inactive: each switch
// deactivates it for a moment, which the server answers by telling its
// port changes to active clients only, so the switch reports itself as a
// change (see JackLifeline::TakePorts).
//
// The callback takes what arrives at MidiIn as one message an event (see
// MidiFramer) and hands it to the attached sink, or drops it while none is
// attached; the input port's sink copies it into a ring of its own. What is
// sent waits in a bounded lock-free ring (MessageRing, as the input's) as
// whole messages, and the next cycle writes each one whole to MidiOut: a
// message that does not fit the ring is refused, one that does not fit a
// cycle's buffer waits for the next. Once the server is lost no cycle comes,
// so every send is refused. On JACK's thread it only copies.
//
// libjack stops the process thread by asynchronous cancellation when the
// client closes or deactivates, so the callback runs behind a CallbackGate
// that is shut, and waited for, before either (see Shut).
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "midi/MessageRing.h"
#include "midi/MidiFramer.h"
#include "midi/MidiSystem.h"
#include "midi/adapters/linux/CallbackGate.h"

class JackOwnPorts {
  public:
    static constexpr const char* InputName = "MidiIn";
    static constexpr const char* OutputName = "MidiOut";
    // The bytes the send ring holds, for its messages and their lengths.
    static constexpr std::size_t QueueBytes = 65536;

    JackOwnPorts() = default;
    JackOwnPorts(const JackOwnPorts&) = delete;
    JackOwnPorts& operator=(const JackOwnPorts&) = delete;

    // What a take or a release did to the client.
    enum class Change { None, Switched, Failed };
    // For a port of the program that opens: the first take registers both
    // ports and sets the process callback, with the client inactive for a
    // moment (Switched); Failed, and nothing taken, when the server refuses.
    // Each take is released once. Waits on the server: off the window's
    // thread, one take or release at a time (HoldClientOpens).
    Change Take(jack_client_t* client);
    // The last release unregisters both ports and takes the callback away,
    // with the client inactive for a moment, and drops what waits to be sent.
    Change Release(jack_client_t* client);
    // Stops the callback from reaching the program and waits for one under
    // way: none runs past the gate once this returns.
    void Shut() { gate_.Shut(); }

    // nullptr while not taken.
    jack_port_t* Input() const { return input_.load(); }
    jack_port_t* Output() const { return output_.load(); }
    // Whether the port is one of the two, as libjack names a port in its
    // notices of ports that come and go.
    bool Own(const jack_port_t* port) const {
        return port != nullptr && (port == Input() || port == Output());
    }

    // From now on, hands what arrives to the sink, on JACK's thread, until
    // the owner detaches. Replaces the sink of an owner attached before.
    void AttachInput(const void* owner, MidiInputSink& sink);
    // Waits for a delivery under way; none reaches the owner's sink after
    // it returns. Nothing when another owner has attached since.
    void DetachInput(const void* owner);

    // Queues the message whole for the next cycle; false once the server is
    // lost, or when the queue cannot take all of it. Never waits for JACK's
    // thread.
    bool Send(const std::uint8_t* bytes, std::size_t count);

    // The server has shut down or died (see JackLifeline::Lost); never
    // undone.
    void TellServerLost() { serverLost_.store(true); }
    bool ServerLost() const { return serverLost_.load(); }

  private:
    static int Process(jack_nframes_t frames, void* self);
    void Receive(jack_nframes_t frames);
    void Write(jack_nframes_t frames);
    bool Register(jack_client_t* client);
    void Unregister(jack_client_t* client);

    CallbackGate gate_;
    std::atomic<bool> serverLost_{false};
    int takes_ = 0;
    std::atomic<jack_port_t*> input_{nullptr};
    std::atomic<jack_port_t*> output_{nullptr};

    std::mutex attaching_;
    const void* owner_ = nullptr;
    CallbackGate inputGate_;
    MidiInputSink* sink_ = nullptr;
    // Made at the first attach: a program that never opens its input keeps
    // the framer's buffer unallocated.
    std::unique_ptr<MidiFramer> framer_;

    // Taken by the senders only, never by JACK's thread: the ring has one
    // putting thread at a time.
    std::mutex sending_;
    MessageRing queue_{QueueBytes, QueueBytes};
};
