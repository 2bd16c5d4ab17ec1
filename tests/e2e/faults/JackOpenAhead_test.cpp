// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI system on a real JACK server as the program starts it: the saved
// ports opened ahead are the ones the first opens take, a port opened ahead
// that is not asked for, or on a server that has died since, goes, and a
// failed join is kept while the program starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FaultFixture.h"
#include "JackPeer.h"
#include "PrivateJackServer.h"
#include "midi/adapters/linux/LinuxMidiSystem.h"

namespace {

class RecordingSink : public MidiInputSink {
  public:
    void Received(const std::uint8_t* bytes, std::size_t count) override {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.emplace_back(bytes, bytes + count);
    }
    std::vector<Bytes> Messages() {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }

  private:
    std::mutex mutex_;
    std::vector<Bytes> messages_;
};

// Waits up to five seconds for done.
template <class Done>
bool Within(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

int NumberOf(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

class PortsOpenedAhead : public FaultFixture {
  protected:
    void SetUp() override {
        FaultFixture::SetUp();
        jack = std::make_unique<PrivateJackServer>(folder);
        peer = std::make_unique<JackPeer>();
    }
    void TearDown() override {
        peer.reset();
        FaultFixture::TearDown();
    }

    std::unique_ptr<PrivateJackServer> jack;
    std::unique_ptr<JackPeer> peer;
};

TEST_F(PortsOpenedAhead, AreTakenByTheOpens) {
    LinuxMidiSystem midi("kestrune-ahead");
    midi.OpenAhead(peer->InputName(), peer->OutputName());
    // Linked before anything asks for the port.
    ASSERT_TRUE(peer->AwaitInputLink());
    ASSERT_TRUE(peer->AwaitOutputLink());

    const int output = NumberOf(midi.OutputNames(), peer->InputName());
    ASSERT_GE(output, 0);
    const std::unique_ptr<MidiOutConnection> out = midi.OpenOutput(output);
    ASSERT_NE(out, nullptr);
    RecordingSink sink;
    const int input = NumberOf(midi.InputNames(), peer->OutputName());
    ASSERT_GE(input, 0);
    const std::unique_ptr<MidiInConnection> in = midi.OpenInput(input, sink);
    ASSERT_NE(in, nullptr);

    // The ports opened ahead carry, and no second port was opened.
    EXPECT_EQ(peer->InputConnections().size(), 1U);
    EXPECT_TRUE(out->Send(DeferredPlay.data(), DeferredPlay.size()));
    EXPECT_TRUE(Within([&] { return peer->Received() == std::vector<Bytes>{DeferredPlay}; }));
    const Bytes stop = {0xF0, 0x7F, 0x7F, 0x06, 0x01, 0xF7};
    peer->Send(stop);
    EXPECT_TRUE(Within([&] { return sink.Messages() == std::vector<Bytes>{stop}; }));
}

TEST_F(PortsOpenedAhead, GoWhenOpenedForAnotherDevice) {
    JackPeer other("kestrune-other");
    LinuxMidiSystem midi("kestrune-ahead");
    midi.OpenAhead(peer->InputName(), "");
    ASSERT_TRUE(peer->AwaitInputLink());

    const int output = NumberOf(midi.OutputNames(), other.InputName());
    ASSERT_GE(output, 0);
    const std::unique_ptr<MidiOutConnection> out = midi.OpenOutput(output);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(Within([&] { return other.InputConnections().size() == 1U; }));
    EXPECT_TRUE(Within([&] { return peer->InputConnections().empty(); }))
        << "the port opened ahead is still linked";
}

// The server dies after the ports were opened ahead and another one starts
// before the window opens them: the opens give ports on the new server.
TEST_F(PortsOpenedAhead, AreNotTakenFromAServerThatDied) {
    LinuxMidiSystem midi("kestrune-ahead");
    midi.OpenAhead(peer->InputName(), "");
    ASSERT_TRUE(peer->AwaitInputLink());
    peer.reset();
    jack->Kill();
    jack->Start();
    peer = std::make_unique<JackPeer>();

    const int output = NumberOf(midi.OutputNames(), peer->InputName());
    ASSERT_GE(output, 0);
    const std::unique_ptr<MidiOutConnection> out = midi.OpenOutput(output);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(peer->AwaitInputLink());
    EXPECT_TRUE(out->Send(DeferredPlay.data(), DeferredPlay.size()));
    EXPECT_TRUE(Within([&] { return peer->Received() == std::vector<Bytes>{DeferredPlay}; }));
}

TEST_F(PortsOpenedAhead, KeepAFailedJoinWhileSetAndTryItAgainAfter) {
    peer.reset();
    jack->Kill();
    LinuxMidiSystem midi("kestrune-ahead");
    midi.KeepFailedJoin(true);
    EXPECT_EQ(NumberOf(midi.OutputNames(), "kestrune-peer:in"), -1);

    jack->Start();
    peer = std::make_unique<JackPeer>();
    EXPECT_EQ(NumberOf(midi.OutputNames(), peer->InputName()), -1)
        << "joined again while the failure was kept";
    midi.KeepFailedJoin(false);
    EXPECT_GE(NumberOf(midi.OutputNames(), peer->InputName()), 0);
}

}  // namespace
