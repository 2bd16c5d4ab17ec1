// SPDX-License-Identifier: GPL-3.0-or-later
// A port's binding on its own, with no window: the saved device awaited,
// opened when it comes, absent when it goes, refused, and a system that
// cannot be reached; what the link status reads of it; and when it tells
// its selector to show it again.
#include "midi/PortBinding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiSystem.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeUiPoster.h"
#include "support/ManualClock.h"

namespace {

struct OutputKind {
    using Port = MidiOutputPort;
    using Binding = OutputPortBinding;
    static std::vector<std::string>& Devices(FakeMidiSystem& midi) { return midi.outputs; }
    static std::unique_ptr<Port> Make(FakeMidiSystem& midi, FakeUiPoster&, ManualClock&,
                                      HandlerGuard&) {
        return std::make_unique<Port>(midi);
    }
};

struct InputKind {
    using Port = MidiInputPort;
    using Binding = InputPortBinding;
    static std::vector<std::string>& Devices(FakeMidiSystem& midi) { return midi.inputs; }
    static std::unique_ptr<Port> Make(FakeMidiSystem& midi, FakeUiPoster& ui, ManualClock& clock,
                                      HandlerGuard& guard) {
        return std::make_unique<Port>(midi, ui, clock, guard);
    }
};

template <class Kind>
class APortBinding : public ::testing::Test {
  protected:
    APortBinding() {
        Kind::Devices(midi) = {"Through"};
        binding.OnChanged = [this] { ++changes; };
    }

    FakeMidiSystem midi;
    FakeUiPoster ui;
    ManualClock clock;
    HandlerGuard guard;
    std::unique_ptr<typename Kind::Port> port = Kind::Make(midi, ui, clock, guard);
    typename Kind::Binding binding{midi, *port};
    int changes = 0;
};

using Kinds = ::testing::Types<OutputKind, InputKind>;
TYPED_TEST_SUITE(APortBinding, Kinds);

// One run: each step changes the devices, the binding looks again, and the
// state the status bar and the selector read must follow.
TYPED_TEST(APortBinding, FollowsTheWantedDeviceAsItComesGoesAndRefuses) {
    struct Step {
        const char* what;
        std::function<void(FakeMidiSystem&)> change;
        bool open;
        bool absent;
        bool listed;
        const char* unreachable;
        bool changed;  // the selector is told to show the binding again
    };
    const auto devices = [](std::vector<std::string> names) {
        return [names](FakeMidiSystem& m) { TypeParam::Devices(m) = names; };
    };
    const std::vector<Step> steps = {
        {"still awaited", devices({"Through"}), false, false, false, "", false},
        {"comes", devices({"peer", "Through"}), true, false, true, "", true},
        {"stays", devices({"Through", "peer"}), true, false, true, "", false},
        {"goes", devices({"Through"}), false, true, false, "", true},
        {"stays away", devices({"Through", "other"}), false, true, false, "", false},
        {"comes but refuses",
         [](FakeMidiSystem& m) {
             TypeParam::Devices(m) = {"peer"};
             m.unopenable = {"peer"};
         },
         false, true, true, "", true},
        {"opens", [](FakeMidiSystem& m) { m.unopenable.clear(); }, true, false, true, "", true},
        {"system unreachable",
         [](FakeMidiSystem& m) {
             TypeParam::Devices(m).clear();
             m.unreachable = "No MIDI system";
         },
         false, true, false, "No MIDI system", true},
    };

    this->binding.Restore("peer");
    EXPECT_EQ(this->changes, 1);
    EXPECT_EQ(this->binding.Wanted(), "peer");
    EXPECT_EQ(this->binding.Chosen(), "") << "the port is set to a device not listed";
    EXPECT_FALSE(this->binding.IsOpen());
    EXPECT_FALSE(this->binding.Absent()) << "an awaited device is not absent, only not yet here";

    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = this->changes;
        step.change(this->midi);
        this->binding.Recheck(true);
        EXPECT_EQ(this->binding.Wanted(), "peer");
        EXPECT_EQ(this->binding.IsOpen(), step.open);
        EXPECT_EQ(this->port->IsOpen(), step.open);
        EXPECT_EQ(this->binding.Absent(), step.absent);
        EXPECT_EQ(this->binding.WantedListed(), step.listed);
        EXPECT_EQ(this->binding.Unreachable(), step.unreachable);
        EXPECT_EQ(this->changes - before, step.changed ? 1 : 0);
    }
}

TYPED_TEST(APortBinding, TakesAPickOfAListedDeviceOnlyAndThenWantsIt) {
    this->binding.Restore("peer");
    TypeParam::Devices(this->midi) = {"Through", "other"};
    const int changes = this->changes;
    EXPECT_THROW(this->binding.Pick("gone"), MidiPortError);
    EXPECT_EQ(this->changes, changes);
    EXPECT_EQ(this->binding.Wanted(), "peer");

    this->binding.Pick("other");
    EXPECT_EQ(this->changes, changes + 1);
    EXPECT_TRUE(this->binding.IsOpen());
    EXPECT_EQ(this->binding.Wanted(), "other");
    TypeParam::Devices(this->midi).emplace_back("peer");
    this->binding.Recheck(true);
    EXPECT_EQ(this->port->DeviceName(), "other") << "the device awaited came back over a pick";
}

TYPED_TEST(APortBinding, BindsNoDeviceForAnEmptySavedName) {
    TypeParam::Devices(this->midi) = {"", "Through"};
    this->binding.Restore("");
    this->binding.Recheck(true);
    EXPECT_EQ(this->binding.Wanted(), "");
    EXPECT_FALSE(this->binding.IsOpen());
    EXPECT_EQ(this->midi.outputOpens + this->midi.inputOpens, 0);
}

}  // namespace
