// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes written to a raw MIDI device, as a USB interface passes them on:
// they reach the window's input through the device's sequencer port in
// whatever pieces the writer chose.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "AlsaWindow.h"
#include "EventLoop.h"

namespace {

constexpr const char* RawDevice = "/dev/snd/midiC0D0";

class RawDeviceInput : public AlsaWindow {
  protected:
    void SetUp() override {
        AlsaWindow::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOn(peer.InputName(), RawDevicePort));
        device_ = ::open(RawDevice, O_WRONLY | O_CLOEXEC);
        ASSERT_GE(device_, 0) << RawDevice;
    }
    void TearDown() override {
        if (device_ >= 0) {
            ::close(device_);
        }
        AlsaWindow::TearDown();
    }

    // Writes the bytes 1, 2, 3, 1, 2, 3... at a time, with a pause after
    // each write, while the window goes on handling its events.
    void WriteInPieces(const Bytes& bytes) {
        std::size_t at = 0;
        for (std::size_t piece = 1; at < bytes.size(); piece = piece % 3 + 1) {
            const std::size_t count = std::min(piece, bytes.size() - at);
            ASSERT_EQ(::write(device_, bytes.data() + at, count), static_cast<ssize_t>(count));
            at += count;
            RunWithin(5, [] { return false; });
        }
    }

    int device_ = -1;
};

TEST_F(RawDeviceInput, SystemExclusiveWrittenInPiecesArrivesAsOneMessage) {
    ASSERT_NO_FATAL_FAILURE(
        WriteInPieces({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}));
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
}

// A command cut short before its F7: it is dropped, and the quarter frames
// and the FAST FORWARD after it are taken as if it had not come.
TEST_F(RawDeviceInput, MessageCutShortIsDroppedAndTheRestDelivered) {
    ASSERT_NO_FATAL_FAILURE(WriteInPieces({0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF1, 0x05, 0xF1, 0x11,
                                           0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7}));
    EXPECT_TRUE(RunUntil([&] {
        return ShownTime() == "00:00:00.21" && form().ui.transport.fastForward.Down();
    })) << ShownTime();
    EXPECT_FALSE(form().ui.transport.play.Down());
}

}  // namespace
