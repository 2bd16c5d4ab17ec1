// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI ports over RtMidi on a private JACK server, against a peer
// client "kestrune-peer" with the ports "in" and "out".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "JackPeer.h"
#include "eventloop/adapters/QtTimerFactory.h"
#include "eventloop/adapters/QtUiPoster.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/adapters/linux/LinuxMidiSystem.h"

namespace {

// Passes raw MIDI messages between the program's ports and a JACK peer and checks what reaches the
// other end. The fixture owns the peer, the MIDI system and both ports; a test that sends first
// opens the port it needs and awaits the link, as a message sent earlier could be lost. Input
// tests close with a marker that shows the earlier messages have been handled. The last test does
// without the fixture and names a server that does not exist.
const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes MmcPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7};

// The length counts the two framing bytes and must be at least 2: Sysex(5000) is 0xF0, 4998 bytes
// of 0x22 and 0xF7.
Bytes Sysex(std::size_t length) {
    Bytes bytes(length, 0x22);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

class JackMidiPorts : public ::testing::Test {
  protected:
    void OpenInput() {
        input.OnMidiInput = [this](const MidiMessage& message) {
            ++calls;
            received.push_back(message);
        };
        input.SetDeviceName(peer.OutputName());
        input.Open();
        ASSERT_TRUE(input.IsOpen());
        input.Start();
        ASSERT_TRUE(peer.AwaitOutputLink());
    }

    // Sends a closing marker and runs the loop until it arrives, so that
    // everything the peer sent before it has been handled.
    void Settle() {
        // A quarter frame serves as marker because the input port lets it through, where a clock
        // byte would be dropped. A test must not send these same two bytes itself, or the wait
        // could end early.
        const Bytes marker = {0xF1, 0x7F};
        peer.Send(marker);
        ASSERT_TRUE(RunUntil([&] { return !received.empty() && received.back() == marker; }));
        // Takes the marker out of both records, so that the tests compare only their own messages.
        received.pop_back();
        --calls;
    }

    JackPeer peer;
    QtUiPoster ui;
    QtTimerFactory timers;
    // Declared before the ports that refer to it, so it is destroyed after them.
    LinuxMidiSystem midi;
    MidiOutputPort output{midi};
    HandlerGuard guard;
    MidiInputPort input{midi, ui, timers, guard};
    int calls = 0;
    std::vector<Bytes> received;
};

TEST_F(JackMidiPorts, CarryPlayToThePeerFromTheKestruneClient) {
    output.SetDeviceName(peer.InputName());
    output.Open();
    ASSERT_TRUE(output.IsOpen());
    ASSERT_TRUE(peer.AwaitInputLink());
    EXPECT_EQ(peer.InputConnections(), std::vector<std::string>{"Kestrune:MidiOut"});

    EXPECT_EQ(output.Send(Play), SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return !peer.Received().empty(); }));
    EXPECT_EQ(peer.Received(), std::vector<Bytes>{Play});
}

TEST_F(JackMidiPorts, RunOnMidiInputOncePerPeerMessage) {
    OpenInput();
    peer.Send(MmcPlay);
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, std::vector<Bytes>{MmcPlay});
}

TEST_F(JackMidiPorts, DropClockAndSensingAndKeepQuarterFrames) {
    OpenInput();
    peer.Send({0xF8});
    peer.Send({0xF1, 0x23});
    peer.Send({0xFE});
    peer.Send({0x90, 0x40, 0x7F});
    Settle();
    const std::vector<Bytes> expected = {{0xF1, 0x23}, {0x90, 0x40, 0x7F}};
    EXPECT_EQ(received, expected);
}

TEST_F(JackMidiPorts, DropASysexLongerThanTheBufferWhole) {
    OpenInput();
    ASSERT_TRUE(RunUntil([&] { return peer.MaxEventSize() > 0; }));
    ASSERT_GE(peer.MaxEventSize(), 5000u) << "the server cannot carry the test's message";
    peer.Send(Sysex(5000));
    // The shorter message must arrive although it follows a dropped one, so the drop may leave no
    // remainder behind. The pair puts the limit at 4096 bytes or more, but below 5000.
    peer.Send(Sysex(4096));
    Settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], Sysex(4096));
}

TEST_F(JackMidiPorts, ListThePeersPortsButNeverTheProgramsOwn) {
    OpenInput();
    output.SetDeviceName(peer.InputName());
    output.Open();
    ASSERT_TRUE(output.IsOpen());
    EXPECT_EQ(midi.OutputNames(), std::vector<std::string>{peer.InputName()});
    EXPECT_EQ(midi.InputNames(), std::vector<std::string>{peer.OutputName()});
}

TEST_F(JackMidiPorts, StayClosedWhenTheDeviceGoesBeforeOpen) {
    auto other = std::make_unique<JackPeer>("kestrune-peer-gone");
    output.SetDeviceName(other->InputName());
    other.reset();
    output.Open();
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(output.Send(Play), SendResult::NotSent);
    EXPECT_TRUE(peer.Received().empty());
}

TEST(JackMidiPortsWithoutAServer, ListNothingAndPrintNothing) {
    const char* previous = std::getenv("JACK_DEFAULT_SERVER");
    // Copied because setenv may invalidate the pointer getenv returned; later that pointer is only
    // compared with null.
    const std::string restore = previous != nullptr ? previous : "";
    const std::string absent = "kestrune-absent-" + std::to_string(::getpid());
    ::setenv("JACK_DEFAULT_SERVER", absent.c_str(), 1);
    ::testing::internal::CaptureStderr();
    {
        // The inner scope destroys the port and the system before the captured output is read, so
        // anything printed on their way out counts too.
        LinuxMidiSystem midi;
        EXPECT_TRUE(midi.OutputNames().empty());
        EXPECT_TRUE(midi.InputNames().empty());
        MidiOutputPort out{midi};
        // A name that is not listed throws at once, while number 0 is accepted and only leaves the
        // port closed after Open.
        EXPECT_THROW(out.SetDeviceName("kestrune-peer:in"), MidiPortError);
        out.SetDeviceNumber(0);
        out.Open();
        EXPECT_FALSE(out.IsOpen());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    if (previous != nullptr) {
        ::setenv("JACK_DEFAULT_SERVER", restore.c_str(), 1);
    } else {
        ::unsetenv("JACK_DEFAULT_SERVER");
    }
}

}  // namespace
