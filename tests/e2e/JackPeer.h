// SPDX-License-Identifier: GPL-3.0-or-later
// The other end of the MIDI cable in end-to-end tests: a JACK client with one
// input port "in" and one output port "out". It records every message that
// reaches "in" and writes queued messages to "out", each as one event.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class JackPeer {
  public:
    // Connects to the server JACK_DEFAULT_SERVER names; throws
    // std::runtime_error when it cannot.
    explicit JackPeer(std::string client = "kestrune-peer");
    ~JackPeer();
    JackPeer(const JackPeer&) = delete;
    JackPeer& operator=(const JackPeer&) = delete;

    std::string InputName() const { return client_ + ":in"; }
    std::string OutputName() const { return client_ + ":out"; }

    // Writes the message on "out" in a coming cycle, after those sent before.
    void Send(Bytes message);
    // Every message received on "in" so far, in order.
    std::vector<Bytes> Received();
    // The ports connected to "in".
    std::vector<std::string> InputConnections();
    // Waits, with the hang guard of RunUntil, until "in" or "out" has a
    // connection and the server has run the graph that holds it, so that a
    // message sent from then on arrives. False when it does not happen.
    bool AwaitInputLink();
    bool AwaitOutputLink();
    // The largest event the output buffer holds; 0 before the first cycle.
    std::size_t MaxEventSize() const { return maxEventSize_.load(); }
    // How many messages still wait to be written on "out".
    std::size_t Queued() {
        std::lock_guard<std::mutex> lock(mutex_);
        return outgoing_.size();
    }
    // How many process cycles the server has run the peer for.
    std::uint64_t Cycles() const { return cycles_.load(); }

    // Registers new ports "in" and "out" at once, as a program that sets up
    // its ports again does; the old ones are dropped first, unless renamed.
    void RegisterPortsAgain();
    // Renames the ports to "renamed-in" and "renamed-out".
    void RenamePorts();

    // What the server shows of any client's port "client:port": whether it
    // is there, and the ports linked to it.
    bool Lists(const std::string& port);
    std::vector<std::string> ConnectionsOf(const std::string& port);

  private:
    static int Process(jack_nframes_t frames, void* self);
    void Cycle(jack_nframes_t frames);
    bool AwaitLink(jack_port_t* port);

    std::string client_;
    jack_client_t* jack_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    // Held while the ports are replaced; a cycle that finds it held skips.
    std::mutex ports_;
    std::vector<jack_port_t*> renamed_;
    std::mutex mutex_;
    std::deque<Bytes> outgoing_;
    std::vector<Bytes> received_;
    std::atomic<std::size_t> maxEventSize_{0};
    std::atomic<std::uint64_t> cycles_{0};
};
