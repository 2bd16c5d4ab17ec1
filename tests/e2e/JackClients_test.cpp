// SPDX-License-Identifier: GPL-3.0-or-later
// How often the MIDI adapter joins the JACK server. Joining takes tens of
// milliseconds, so listing the ports again and again, and opening them,
// must reuse the program's one lifeline client instead of joining anew.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>
#include <string>

#include "EventLoop.h"
#include "JackPeer.h"
#include "app/qt/adapters/QtUiPoster.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/adapters/linux/LinuxMidiSystem.h"

namespace {

// A client of its own that counts the clients joining the server whose
// names start with "Kestrune".
class JoinCounter {
  public:
    JoinCounter() {
        client_ = jack_client_open("kestrune-join-counter", JackNoStartServer, nullptr);
        if (client_ != nullptr) {
            jack_set_client_registration_callback(client_, &JoinCounter::Registered, this);
            jack_activate(client_);
        }
    }
    ~JoinCounter() {
        if (client_ != nullptr) {
            jack_client_close(client_);
        }
    }
    JoinCounter(const JoinCounter&) = delete;
    JoinCounter& operator=(const JoinCounter&) = delete;

    bool Ready() const { return client_ != nullptr; }

    // The joins seen so far, once every notification sent before this call
    // has arrived: a marker client joins, and its notice comes after theirs.
    int Joins() {
        const int marks = marks_.load();
        jack_client_t* marker =
            jack_client_open("kestrune-join-marker", JackNoStartServer, nullptr);
        if (marker == nullptr) {
            return -1;
        }
        jack_client_close(marker);
        if (!RunUntil([&] { return marks_.load() > marks; })) {
            return -1;
        }
        return joins_.load();
    }

  private:
    static void Registered(const char* name, int joined, void* self) {
        auto* counter = static_cast<JoinCounter*>(self);
        const std::string client(name);
        if (joined == 0) {
            return;
        }
        if (client == "kestrune-join-marker") {
            ++counter->marks_;
        } else if (client.rfind("Kestrune", 0) == 0) {
            ++counter->joins_;
        }
    }

    jack_client_t* client_ = nullptr;
    std::atomic<int> joins_{0};
    std::atomic<int> marks_{0};
};

TEST(ListingAndOpeningPorts, JoinOnlyTheLifelineAndOneClientPerPort) {
    JackPeer peer;
    JoinCounter counter;
    ASSERT_TRUE(counter.Ready());
    QtUiPoster ui;
    LinuxMidiSystem midi;

    for (int i = 0; i < 5; ++i) {
        midi.OutputNames();
        midi.InputNames();
    }
    EXPECT_EQ(counter.Joins(), 1) << "listing joins the lifeline once";

    MidiOutputPort output{midi};
    HandlerGuard guard;
    MidiInputPort input{midi, ui, guard};
    output.SetDeviceName(peer.InputName());
    output.Open();
    input.SetDeviceName(peer.OutputName());
    input.Open();
    ASSERT_TRUE(output.IsOpen());
    ASSERT_TRUE(input.IsOpen());
    // The ports open on threads of their own.
    ASSERT_TRUE(peer.AwaitInputLink());
    ASSERT_TRUE(peer.AwaitOutputLink());
    EXPECT_EQ(counter.Joins(), 3) << "each open port adds its own client, nothing else";
}

}  // namespace
