// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackWindowFixture.h"

#include <algorithm>
#include <chrono>

#include "EventLoop.h"

namespace {
// Proves that the window's ports carry both ways: the peer must receive a click on PLAY, and the
// window must show this full frame. Its sixth byte, 0x61, keeps the frame rate in bits 5 and 6 and
// the hours in the low five bits, so the hours label has to read 01.
const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};
}

// The server comes first because its constructor sets JACK_DEFAULT_SERVER for the clients opened
// after it.
void JackWindowFixture::StartOnPeer(int config) {
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    WriteSettings(peer->InputName(), peer->OutputName(), config);
    StartWindow();
    ASSERT_TRUE(Controller().output.IsOpen());
    ASSERT_TRUE(Controller().input.IsOpen());
    ASSERT_EQ(Controller().controls.configChoice.CurrentIndex(), config);
    ASSERT_TRUE(PortsCarry());
}

void JackWindowFixture::TearDown() {
    FaultFixture::TearDown();
    peer.reset();
    jack.reset();
}

std::size_t JackWindowFixture::PlaysReceived() {
    const auto got = peer->Received();
    return static_cast<std::size_t>(std::count(got.begin(), got.end(), DeferredPlay));
}

::testing::AssertionResult JackWindowFixture::PortsCarry() {
    if (!peer->AwaitInputLink() || !peer->AwaitOutputLink()) {
        return ::testing::AssertionFailure() << "the program's ports are not linked";
    }
    // Counted before the click, so that a PLAY from an earlier call, such as StartOnPeer's, cannot
    // pass for this one.
    const std::size_t before = PlaysReceived();
    PostClick(Controller().controls.transport.play);
    if (!RunUntil([&] { return PlaysReceived() > before; })) {
        return ::testing::AssertionFailure() << "PLAY did not reach the peer";
    }
    // A client that misses a cycle of a loaded server (its log then says
    // "was not finished") never sees what that cycle carried, so the frame
    // is sent again until it shows, as a recorder keeps sending time code.
    Controller().controls.timecode.hours.SetCaption("--");
    // With the label reset, an 01 left by an earlier call does not count. The first poll sends at
    // once.
    auto nextSend = std::chrono::steady_clock::now();
    if (!RunUntil([&] {
            if (std::chrono::steady_clock::now() >= nextSend) {
                peer->Send(FullFrame);
                nextSend += std::chrono::milliseconds(200);
            }
            return Controller().controls.timecode.hours.Caption() == "01";
        })) {
        return ::testing::AssertionFailure()
               << "the peer's full frame was not shown; the JACK server's log:\n"
               << jack->Log();
    }
    return ::testing::AssertionSuccess();
}

void JackWindowFixture::ExpectNothingLost(int config) {
    // The message is evaluated only when the check fails, so front() never meets an empty list.
    EXPECT_TRUE(errors.boxes.empty()) << errors.boxes.front().message;
    const std::string out = peer->InputName();
    const std::string in = peer->OutputName();
    CloseWindow();
    EXPECT_TRUE(SavedSettingsAre(out, in, config));
}
