// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's end of the cable on the ALSA sequencer: a client with one
// port "in" that others write to and one port "out" that others read from.
// It records every event that reaches "in" as one message, and writes each
// message sent on "out" as one event, at once, to every subscriber.
#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class AlsaPeer {
  public:
    // Throws std::runtime_error when the sequencer cannot be opened.
    explicit AlsaPeer(std::string client = "kestrune-peer");
    ~AlsaPeer();
    AlsaPeer(const AlsaPeer&) = delete;
    AlsaPeer& operator=(const AlsaPeer&) = delete;

    // The names the program lists the ports by.
    std::string InputName() const { return client_ + ":in"; }
    std::string OutputName() const { return client_ + ":out"; }

    void Send(const Bytes& message);
    // Every message received on "in" so far, in order.
    std::vector<Bytes> Received();
    // The names "client:port" of the ports subscribed to "in", and of
    // those "out" is subscribed to.
    std::vector<std::string> InputConnections() const;
    std::vector<std::string> OutputConnections() const;
    // Every port of the sequencer as "client:port".
    std::vector<std::string> AllPorts() const;

  private:
    std::vector<std::string> Connections(int port, snd_seq_query_subs_type_t type) const;
    std::string PortName(int client, int port) const;

    std::string client_;
    snd_seq_t* seq_ = nullptr;
    snd_midi_event_t* decoder_ = nullptr;
    snd_midi_event_t* encoder_ = nullptr;
    int in_ = -1;
    int out_ = -1;
    std::vector<Bytes> received_;
};
