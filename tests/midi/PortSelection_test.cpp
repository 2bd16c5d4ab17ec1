// SPDX-License-Identifier: GPL-3.0-or-later
// Device selection and opening, alike for the output and the input port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeUiPoster.h"
#include "support/ManualClock.h"

namespace {

struct OutputPortKind {
    using PortType = MidiOutputPort;
    static std::vector<std::string>& Devices(FakeMidiSystem& midi) { return midi.outputs; }
    static std::unique_ptr<MidiOutputPort> Make(FakeMidiSystem& midi, FakeUiPoster&, ManualClock&,
                                                HandlerGuard&) {
        return std::make_unique<MidiOutputPort>(midi);
    }
    static int OpenCount(const FakeMidiSystem& midi) { return midi.openOutputs; }
};

struct InputPortKind {
    using PortType = MidiInputPort;
    static std::vector<std::string>& Devices(FakeMidiSystem& midi) { return midi.inputs; }
    static std::unique_ptr<MidiInputPort> Make(FakeMidiSystem& midi, FakeUiPoster& ui,
                                               ManualClock& clock, HandlerGuard& guard) {
        return std::make_unique<MidiInputPort>(midi, ui, clock, guard);
    }
    static int OpenCount(const FakeMidiSystem& midi) { return midi.openInput != nullptr ? 1 : 0; }
};

template <class Port>
class EitherMidiPort : public ::testing::Test {
  protected:
    EitherMidiPort() {
        Port::Devices(midi) = {"Alpha:out", "Recorder:midi", "Zeta:port"};
        port = Port::Make(midi, ui, clock, guard);
    }

    FakeMidiSystem midi;
    FakeUiPoster ui;
    ManualClock clock;
    HandlerGuard guard;
    // Declared last so that it is destroyed first, while the fakes and the guard it was built with
    // still exist.
    std::unique_ptr<typename Port::PortType> port;
};

using Ports = ::testing::Types<OutputPortKind, InputPortKind>;
TYPED_TEST_SUITE(EitherMidiPort, Ports);

TYPED_TEST(EitherMidiPort, SelectsADeviceByNameWithItsNumber) {
    this->port->SetDeviceName("Recorder:midi");
    EXPECT_EQ(this->port->DeviceName(), "Recorder:midi");
    EXPECT_EQ(this->port->DeviceNumber(), 1);
}

TYPED_TEST(EitherMidiPort, ThrowsOnAnUnknownNameAndKeepsTheSelection) {
    this->port->SetDeviceName("Zeta:port");
    // An empty name, a prefix, another case and a trailing space: a name must match exactly to be
    // taken.
    for (const std::string name : {"", "Recorder", "recorder:midi", "Recorder:midi "}) {
        EXPECT_THROW(this->port->SetDeviceName(name), MidiPortError) << '"' << name << '"';
        EXPECT_EQ(this->port->DeviceName(), "Zeta:port");
        EXPECT_EQ(this->port->DeviceNumber(), 2);
    }
}

TYPED_TEST(EitherMidiPort, SelectsADeviceByNumberWithItsName) {
    this->port->SetDeviceNumber(2);
    EXPECT_EQ(this->port->DeviceName(), "Zeta:port");
    // Unlike an unknown name, a number past the three devices is accepted and kept. Its name is
    // then empty, and Open leaves the port closed without throwing.
    this->port->SetDeviceNumber(7);
    EXPECT_EQ(this->port->DeviceNumber(), 7);
    EXPECT_EQ(this->port->DeviceName(), "");
    this->port->Open();
    EXPECT_FALSE(this->port->IsOpen());
}

TYPED_TEST(EitherMidiPort, OpensTheNamedDeviceAfterTheListChanged) {
    this->port->SetDeviceName("Recorder:midi");
    auto& devices = TypeParam::Devices(this->midi);
    // The new first entry moves "Recorder:midi" from 1 to 2. Opening by the old number would reach
    // "Alpha:out", so Open has to look the name up again.
    devices.insert(devices.begin(), "Added:first");
    this->port->Open();
    ASSERT_TRUE(this->port->IsOpen());
    EXPECT_EQ(this->port->DeviceNumber(), 2);
    EXPECT_EQ(this->port->DeviceName(), "Recorder:midi");
}

TYPED_TEST(EitherMidiPort, StaysClosedWithoutErrorWhenTheOpenFails) {
    struct Case {
        const char* what;
        void (*change)(FakeMidiSystem&);
    };
    const std::vector<Case> cases = {
        {"device unplugged",
         [](FakeMidiSystem& m) { TypeParam::Devices(m).erase(TypeParam::Devices(m).begin() + 1); }},
        {"device refuses", [](FakeMidiSystem& m) { m.unopenable.push_back("Recorder:midi"); }},
    };
    for (const auto& c : cases) {
        FakeMidiSystem midi;
        FakeUiPoster ui;
        ManualClock clock;
        HandlerGuard guard;
        TypeParam::Devices(midi) = {"Alpha:out", "Recorder:midi"};
        auto port = TypeParam::Make(midi, ui, clock, guard);
        port->SetDeviceName("Recorder:midi");
        c.change(midi);
        EXPECT_NO_THROW(port->Open()) << c.what;
        EXPECT_FALSE(port->IsOpen()) << c.what;
        EXPECT_EQ(TypeParam::OpenCount(midi), 0) << c.what;
    }
}

TYPED_TEST(EitherMidiPort, RefusesASelectionWhileOpen) {
    this->port->SetDeviceName("Recorder:midi");
    this->port->Open();
    ASSERT_TRUE(this->port->IsOpen());
    EXPECT_THROW(this->port->SetDeviceName("Zeta:port"), MidiPortError);
    EXPECT_THROW(this->port->SetDeviceNumber(0), MidiPortError);
    EXPECT_EQ(this->port->DeviceName(), "Recorder:midi");
}

TYPED_TEST(EitherMidiPort, ClosesTheDeviceOnCloseAndWhenFreed) {
    this->port->SetDeviceName("Recorder:midi");
    this->port->Open();
    ASSERT_EQ(TypeParam::OpenCount(this->midi), 1);
    this->port->Close();
    EXPECT_FALSE(this->port->IsOpen());
    EXPECT_EQ(TypeParam::OpenCount(this->midi), 0);
    // Opened without selecting again: the selection outlives Close. The reset below then leaves
    // closing to the destructor.
    this->port->Open();
    ASSERT_EQ(TypeParam::OpenCount(this->midi), 1);
    this->port.reset();
    EXPECT_EQ(TypeParam::OpenCount(this->midi), 0);
}

}  // namespace
