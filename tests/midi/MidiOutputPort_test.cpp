// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiOutputPort.h"

#include <gtest/gtest.h>

#include "support/FakeMidiSystem.h"

namespace {

// Checks that a message sent through an output port either reaches the open device or comes back
// as NotSent. A fake MIDI system records what was sent and can be told to refuse, and a port needs
// its device name before Open and must be open before Send.
const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};

class AMidiOutputPort : public ::testing::Test {
  protected:
    // The wanted device is second in the list, so a port that simply took the first would fail.
    AMidiOutputPort() { midi.outputs = {"Other:in", "Recorder:midi"}; }

    void OpenRecorder() {
        out.SetDeviceName("Recorder:midi");
        out.Open();
        ASSERT_TRUE(out.IsOpen());
    }

    FakeMidiSystem midi;
    MidiOutputPort out{midi};
};

TEST_F(AMidiOutputPort, SendsTheBytesToTheOpenDeviceAndSaysSo) {
    OpenRecorder();
    EXPECT_EQ(out.Send(Play), SendResult::Sent);
    ASSERT_EQ(midi.sent.size(), 1u);
    EXPECT_EQ(midi.sent[0].device, "Recorder:midi");
    EXPECT_EQ(midi.sent[0].bytes, Play);
}

// Each way a message cannot go out is a result, never an exception.
TEST_F(AMidiOutputPort, SaysNotSentForWhatCannotGoOutAndThrowsNothing) {
    EXPECT_EQ(out.Send(Play), SendResult::NotSent) << "never opened";
    OpenRecorder();
    out.Close();
    EXPECT_EQ(out.Send(Play), SendResult::NotSent) << "closed again";
    OpenRecorder();
    EXPECT_EQ(out.Send({}), SendResult::NotSent) << "empty";
    midi.refuseSends = true;
    EXPECT_EQ(out.Send(Play), SendResult::NotSent) << "refused by the driver";
    // A refusal by the driver does not close the port.
    EXPECT_TRUE(out.IsOpen());
    EXPECT_TRUE(midi.sent.empty());
}

}  // namespace
