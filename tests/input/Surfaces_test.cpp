// SPDX-License-Identifier: GPL-3.0-or-later
// The window's buttons, the keypad and the remote ask the recorder through
// the one set of verbs the window holds: whichever surface asks, the same
// bytes go out as when the verb is called directly.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "eventloop/HandlerGuard.h"
#include "support/WindowFixture.h"

namespace {

// One request to the recorder and the three other ways to make it. The verb's own bytes are the
// reference, so no message is spelled out here; config is the index chosen in configChoice before
// the request is made.
struct SurfaceCase {
    const char* name;
    int config;
    std::function<SendResult(Recorder&)> verb;
    std::function<void(WindowControls&)> button;
    std::string keys;
    std::vector<std::string> remoteButtons;
};

// GoogleTest finds this overload by argument lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const SurfaceCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const SurfaceCase SurfaceCases[] = {
    {"Play", 0, [](Recorder& r) { return r.Play(); },
     [](WindowControls& controls) { controls.transport.play.Click(); }, "+", {"+plus"}},
    {"Stop", 0, [](Recorder& r) { return r.Stop(); },
     [](WindowControls& controls) { controls.transport.stop.MouseDown(MouseButton::Left); }, "*", {"*star"}},
    {"Rewind", 1, [](Recorder& r) { return r.Rewind(); },
     [](WindowControls& controls) { controls.transport.rewind.Click(); }, "/", {"/slash"}},
    {"FastForward", 1, [](Recorder& r) { return r.FastForward(); },
     [](WindowControls& controls) { controls.transport.fastForward.Click(); }, "-", {"-minus"}},
    {"ArmAll", 2, [](Recorder& r) { return r.ArmTracks(TrackSet().set(), 3); },
     [](WindowControls& controls) { controls.commands.armAll.Click(); }, "99", {"9", "9"}},
};
// clang-format on

class EverySurface : public WindowFixture, public ::testing::WithParamInterface<SurfaceCase> {
  protected:
    void SetUp() override {
        StartWithOutput();
        controller->controls.configChoice.SetCurrentIndex(GetParam().config);
        guard.Run([this] { controller->controls.commands.remote.Click(); });
        sockets.Accept();
        ASSERT_TRUE(controller->controls.commands.remote.Down());
        TakeSent();
    }
};

TEST_P(EverySurface, SendsWhatItsVerbSends) {
    const SurfaceCase& c = GetParam();
    ASSERT_EQ(c.verb(controller->recorder), SendResult::Sent);
    const std::vector<Bytes> expected = TakeSent();
    ASSERT_FALSE(expected.empty());

    guard.Run([&] { c.button(controller->controls); });
    EXPECT_EQ(TakeSent(), expected) << "button";

    for (char key : c.keys) {
        guard.Run([&] { controller->keys.OnKey(key); });
    }
    EXPECT_EQ(TakeSent(), expected) << "keypad";

    for (const std::string& button : c.remoteButtons) {
        sockets.Send("0000000000000001 00 " + button + " kestrune\n");
    }
    EXPECT_EQ(TakeSent(), expected) << "remote";
}

INSTANTIATE_TEST_SUITE_P(Recorder, EverySurface, ::testing::ValuesIn(SurfaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
