// SPDX-License-Identifier: GPL-3.0-or-later
// A chosen port whose client quits and comes back, on the ALSA sequencer:
// the selectors show it absent, and the window opens it again by itself.
#include <memory>
#include <string>

#include "AlsaWindow.h"
#include "EventLoop.h"

namespace {

// Takes a peer away from the running window and brings it back under the same client name, then
// checks traffic both ways.
constexpr const char* Returning = "kestrune-returning";

using AnAlsaPort = AlsaWindow;

TEST_F(AnAlsaPort, IsShownAbsentWhenItGoesAndReopenedWhenItReturns) {
    auto returning = std::make_unique<AlsaPeer>(Returning);
    // The names are copied because they must outlast the peer. Directions cross: its "in" is the
    // window's output.
    const std::string in = returning->InputName();
    const std::string out = returning->OutputName();
    ASSERT_NO_FATAL_FAILURE(StartOn(in, out));
    const auto shownOut = [&] { return ShownPort(Controller().controls.ports.output); };
    const auto shownIn = [&] { return ShownPort(Controller().controls.ports.input); };

    returning.reset();
    ASSERT_TRUE(RunUntil([&] {
        return shownOut() == in + " (absent)" && shownIn() == out + " (absent)";
    })) << shownOut()
        << " / " << shownIn();

    returning = std::make_unique<AlsaPeer>(Returning);
    // Waits for the subscriptions as well as the selectors, since a PLAY clicked before the peer
    // is connected could be lost.
    ASSERT_TRUE(RunUntil([&] {
        return IsItemOf(shownOut(), in) && IsItemOf(shownIn(), out) &&
               !returning->InputConnections().empty() && !returning->OutputConnections().empty();
    })) << shownOut()
        << " / " << shownIn();
    Click(Controller().controls.transport.play);
    ASSERT_TRUE(RunUntil([&] { return !returning->Received().empty(); }));
    // The new peer began with an empty record, so this PLAY came over the reopened port.
    EXPECT_EQ(returning->Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}));
    // 0x61 holds rate code 3 (30 frames) above hour 1, hence "01".
    returning->Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7});
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
}

}  // namespace
