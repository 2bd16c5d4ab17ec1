// SPDX-License-Identifier: GPL-3.0-or-later
// Chosen ports whose client quits and comes back, and saved ports whose
// client appears only after the start, through the real window on the
// private JACK server: the selectors show what is missing, and the window
// reconnects by name within a second, by itself.
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "WindowE2e.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};
constexpr const char* Returning = "kestrune-returning";
// How long the window may take to reconnect once the port is back.
constexpr int ReconnectBound = 1000;  // milliseconds

class PortReturnE2e : public WindowE2e {
  protected:
    std::string Out() const { return ShownPort(form().ui.ports.output); }
    std::string In() const { return ShownPort(form().ui.ports.input); }
    // The names JackPeer gives the ports of a client called Returning.
    void SaveReturningPorts() {
        WriteSettings(
            {{"MidiOut", QString(Returning) + ":in"}, {"MidiIn", QString(Returning) + ":out"}});
    }
    // Both ports reach the peer: PLAY arrives there, and what it sends
    // arrives in the window.
    void ExpectLinkedTo(JackPeer& other) {
        ASSERT_TRUE(other.AwaitInputLink());
        ASSERT_TRUE(other.AwaitOutputLink());
        Click(form().ui.transport.play);
        ASSERT_TRUE(RunUntil([&] { return !other.Received().empty(); }));
        EXPECT_EQ(other.Received().back(), DeferredPlay);
        other.Send(FullFrame);
        EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
    }
};

TEST_F(PortReturnE2e, APortThatGoesIsShownAbsentAndReconnectedWhenItReturns) {
    auto returning = std::make_unique<JackPeer>(Returning);
    const std::string in = returning->InputName();
    const std::string out = returning->OutputName();
    SaveReturningPorts();
    Start();
    ASSERT_TRUE(IsItemOf(Out(), in)) << Out();
    ASSERT_TRUE(returning->AwaitInputLink());

    returning.reset();
    ASSERT_TRUE(RunWithin(ReconnectBound,
                          [&] { return Out() == in + " (absent)" && In() == out + " (absent)"; }))
        << Out() << " / " << In();
    Click(form().ui.transport.play);
    EXPECT_FALSE(RunWithin(200, [&] { return !errors.boxes.empty(); }))
        << "a send to the absent port raised an error";

    returning = std::make_unique<JackPeer>(Returning);
    EXPECT_TRUE(RunWithin(ReconnectBound,
                          [&] {
                              return IsItemOf(Out(), in) && IsItemOf(In(), out) &&
                                     !returning->InputConnections().empty();
                          }))
        << Out() << " / " << In();
    ASSERT_NO_FATAL_FAILURE(ExpectLinkedTo(*returning));

    Close();
    const QJsonObject saved = ReadSettings();
    EXPECT_EQ(saved.value("MidiOut").toString().toStdString(), in);
    EXPECT_EQ(saved.value("MidiIn").toString().toStdString(), out);
}

TEST_F(PortReturnE2e, SavedPortsThatAppearAfterTheStartAreOpened) {
    SaveReturningPorts();
    Start();
    EXPECT_EQ(Out(), "SELECT");
    EXPECT_EQ(In(), "SELECT");

    JackPeer late(Returning);
    EXPECT_TRUE(RunWithin(ReconnectBound,
                          [&] {
                              return IsItemOf(Out(), late.InputName()) &&
                                     IsItemOf(In(), late.OutputName()) &&
                                     !late.InputConnections().empty();
                          }))
        << Out() << " / " << In();
    ASSERT_NO_FATAL_FAILURE(ExpectLinkedTo(late));
}

// The output is switched to the fixture's peer while the saved one is away;
// when the saved one appears, the output stays on the pick.
TEST_F(PortReturnE2e, AnOperatorsPickWinsOverASavedPortThatAppearsLater) {
    SaveReturningPorts();
    Start();
    auto* combo = qobject_cast<QComboBox*>(&view(form().ui.ports.output));
    ASSERT_NE(combo, nullptr);
    PickInList(*combo, peer.InputName());
    ASSERT_TRUE(peer.AwaitInputLink());

    JackPeer late(Returning);
    ASSERT_TRUE(RunWithin(ReconnectBound, [&] { return IsItemOf(In(), late.OutputName()); }))
        << In();
    EXPECT_TRUE(IsItemOf(Out(), peer.InputName())) << Out();
    EXPECT_TRUE(late.InputConnections().empty());
    Close();
    EXPECT_EQ(ReadSettings().value("MidiOut").toString().toStdString(), peer.InputName());
}

}  // namespace
