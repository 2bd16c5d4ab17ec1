// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes written to a raw MIDI device, as a USB interface passes them on:
// they reach the window's input through the device's sequencer port in
// whatever pieces the writer chose.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AlsaWindow.h"
#include "EventLoop.h"

namespace {

constexpr const char* RawDevice = "/dev/snd/midiC0D0";

class ARawMidiDevice : public AlsaWindow {
  protected:
    void SetUp() override {
        AlsaWindow::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOn(peer.InputName(), RawDevicePort));
        device = ::open(RawDevice, O_WRONLY | O_CLOEXEC);
        ASSERT_GE(device, 0) << RawDevice;
    }
    void TearDown() override {
        if (device >= 0) {
            ::close(device);
        }
        AlsaWindow::TearDown();
    }

    // Writes the bytes 1, 2, 3, 1, 2, 3... at a time, with a pause after
    // each write; the window handles what arrived afterwards, from its queue.
    void WriteInPieces(const Bytes& bytes) {
        std::size_t at = 0;
        for (std::size_t piece = 1; at < bytes.size(); piece = piece % 3 + 1) {
            const std::size_t count = std::min(piece, bytes.size() - at);
            ASSERT_EQ(::write(device, bytes.data() + at, count), static_cast<ssize_t>(count));
            at += count;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int device = -1;
};

TEST_F(ARawMidiDevice, DeliversSystemExclusiveWrittenInPiecesAsOneMessage) {
    ASSERT_NO_FATAL_FAILURE(
        WriteInPieces({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}));
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
}

// Longer than the 256 bytes the kernel keeps of a System Exclusive message
// from a raw device: the sequencer port hands it on in chunks. A FAST
// FORWARD with 600 bytes of padding lights FF once it is whole.
TEST_F(ARawMidiDevice, DeliversSystemExclusiveCutIntoChunksAsOneMessage) {
    Bytes fastForward = {0xF0, 0x7F, 0x7F, 0x06, 0x04};
    fastForward.insert(fastForward.end(), 600, 0x01);
    fastForward.push_back(0xF7);
    ASSERT_NO_FATAL_FAILURE(WriteInPieces(fastForward));
    EXPECT_TRUE(RunUntil([&] { return Controller().controls.transport.fastForward.Down(); }));
}

// A PLAY cut short before its F7, then quarter frames: the PLAY is dropped
// (its lamp stays dark), the quarter frames are shown. The kernel drops a
// short cut message itself; of a long one it has already passed on the
// first chunk, which the next message is joined to.
struct CutShort {
    const char* name;
    std::size_t padding;
};

void PrintTo(const CutShort& c, std::ostream* os) {
    *os << c.name;
}

class CutShortRawInput : public ARawMidiDevice, public ::testing::WithParamInterface<CutShort> {};

TEST_P(CutShortRawInput, IsDroppedAndTheRestDelivered) {
    Bytes bytes = {0xF0, 0x7F, 0x7F, 0x06, 0x02};
    bytes.insert(bytes.end(), GetParam().padding, 0x01);
    bytes.insert(bytes.end(), {0xF1, 0x05, 0xF1, 0x11});
    ASSERT_NO_FATAL_FAILURE(WriteInPieces(bytes));
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "00:00:00.21"; })) << ShownTime();
    EXPECT_FALSE(Controller().controls.transport.play.Down());
}

INSTANTIATE_TEST_SUITE_P(Lengths, CutShortRawInput,
                         ::testing::Values(CutShort{"Short", 0}, CutShort{"LongerThanAChunk", 300}),
                         [](const ::testing::TestParamInfo<CutShort>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
