// SPDX-License-Identifier: GPL-3.0-or-later
// The connections to JACK ports while their open runs on a thread of its own
// (see PendingOpen), so that opening never waits for the server on the
// window's thread. Each is handed out at once: until the open has ended, an
// output keeps what is sent, a few messages at most, and sends it as soon as
// the port is open, then hands each message straight to the queue of the
// program's MidiOut (JackOwnPorts); an input delivers from its link on.
// Once the open has failed, the connection counts as failed, and the port
// as closed. Freeing one while its open still runs leaves the open to end,
// and to close what it opened, by itself.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/CallbackGate.h"
#include "midi/adapters/linux/JackMidiInput.h"
#include "midi/adapters/linux/JackMidiOutput.h"
#include "threads/BackgroundWork.h"

class OpeningJackOutput : public MidiOutConnection {
  public:
    // How many messages are kept while the port opens.
    static constexpr std::size_t Held = 64;

    explicit OpeningJackOutput(std::unique_ptr<PendingOpen<JackMidiOutput>> open);

    // False when the port did not open, or when Held messages wait already;
    // once open, as JackOwnPorts::Send.
    bool Send(const std::uint8_t* bytes, std::size_t count) override;
    bool Failed() const override { return open_->Failed(); }
    // True while the port opens, then the open port's.
    bool Linked() const override;

  private:
    // On the open's thread, once the port is open.
    void Opened(JackMidiOutput& port);

    std::mutex mutex_;
    // Set once the port is open and what was held has been sent; an open
    // that succeeded never fails after, so a send then asks nothing else.
    std::atomic<JackOwnPorts*> ports_{nullptr};
    std::vector<std::vector<std::uint8_t>> held_;
    // Last, so that it goes first: no Opened runs once it has gone, and the
    // ports live as long as the port it opened.
    std::unique_ptr<PendingOpen<JackMidiOutput>> open_;
};

// The sink that a JACK input opening on a thread of its own delivers to: it
// outlives the open, and hands the messages on to the input port's sink
// while one is attached. Lock-free on JACK's thread (see CallbackGate).
class SinkRelay : public MidiInputSink {
  public:
    void Received(const std::uint8_t* bytes, std::size_t count) override {
        gate_.Run([&] { target_->Received(bytes, count); });
    }
    // From now on, hands every message to the sink.
    void Attach(MidiInputSink& sink) {
        target_ = &sink;
        gate_.Open();
    }
    // Waits for a message under way; none reaches the sink after it returns,
    // and the relay is dropped for good.
    void Detach() {
        dropped_.store(true);
        gate_.Shut();
    }
    // True once detached: the port opening for it is no longer wanted.
    bool Dropped() const { return dropped_.load(); }

  private:
    CallbackGate gate_;
    std::atomic<bool> dropped_{false};
    MidiInputSink* target_ = nullptr;
};

class OpeningJackInput : public MidiInConnection {
  public:
    // open opens a port that delivers to relay; its messages go to the sink
    // from now on.
    OpeningJackInput(std::unique_ptr<PendingOpen<JackMidiInput>> open,
                     std::shared_ptr<SinkRelay> relay, MidiInputSink& sink);
    ~OpeningJackInput() override { relay_->Detach(); }
    OpeningJackInput(const OpeningJackInput&) = delete;
    OpeningJackInput& operator=(const OpeningJackInput&) = delete;

    bool Failed() const override { return open_->Failed(); }
    // As OpeningJackOutput::Linked.
    bool Linked() const override;

  private:
    std::shared_ptr<SinkRelay> relay_;
    // Last, so that it goes first: the port it opened goes before the relay.
    std::unique_ptr<PendingOpen<JackMidiInput>> open_;
};
