// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiOutputPort.h"

#include <gtest/gtest.h>

#include "support/FakeMidiSystem.h"

namespace {

const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};

class MidiOutputPortTest : public ::testing::Test {
  protected:
    MidiOutputPortTest() { midi.outputs = {"Other:in", "Recorder:midi"}; }

    void OpenRecorder() {
        out.SetProductName("Recorder:midi");
        out.Open();
        ASSERT_TRUE(out.IsOpen());
    }

    FakeMidiSystem midi;
    MidiOutputPort out{midi};
};

TEST_F(MidiOutputPortTest, SendsTheBytesToTheOpenDevice) {
    OpenRecorder();
    out.SendLongMessage(Play.data(), Play.size());
    ASSERT_EQ(midi.sent.size(), 1u);
    EXPECT_EQ(midi.sent[0].device, "Recorder:midi");
    EXPECT_EQ(midi.sent[0].bytes, Play);
}

TEST_F(MidiOutputPortTest, SendOnAClosedPortFailsAndSendsNothing) {
    EXPECT_THROW(out.SendLongMessage(Play.data(), Play.size()), MidiPortError);
    OpenRecorder();
    out.Close();
    EXPECT_THROW(out.SendLongMessage(Play.data(), Play.size()), MidiPortError);
    EXPECT_TRUE(midi.sent.empty());
}

TEST_F(MidiOutputPortTest, DriverRefusalIsAMidiError) {
    OpenRecorder();
    midi.refuseSends = true;
    EXPECT_THROW(out.SendLongMessage(Play.data(), Play.size()), MidiPortError);
    EXPECT_TRUE(out.IsOpen());
}

TEST_F(MidiOutputPortTest, EmptyMessageIsRefused) {
    OpenRecorder();
    EXPECT_THROW(out.SendLongMessage(Play.data(), 0), MidiPortError);
    EXPECT_THROW(out.SendLongMessage(nullptr, 6), MidiPortError);
    EXPECT_TRUE(midi.sent.empty());
}

}  // namespace
