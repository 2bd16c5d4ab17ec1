// SPDX-License-Identifier: GPL-3.0-or-later
// Chosen ports whose client quits, is killed, sets its ports up again or
// renames them, and saved ports whose client appears only after the start,
// through the real window on the private JACK server: the selectors show
// what is missing, and the window reconnects by name within a second, by
// itself.
//
// The recorder's client runs in a process of its own (kestrune-peer), as
// every device bridge or recorder-side program does: the server then
// reports the change while the window's thread runs, and still lists a
// port as it reports its removal. A client inside the test's process is
// closed from the window's thread itself, which handles the report only
// once the server has dropped the port; it is kept as one case.
#include <QAccessible>
#include <QComboBox>
#include <QFile>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "WindowE2e.h"
#include "faults/ChildProcess.h"
#include "midi/PortNames.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};
// DEFERRED PLAY as kestrune-peer prints it.
const QByteArray PrintedPlay = "F0 7F 7F 06 03 F7";
constexpr const char* Returning = "kestrune-returning";
// How long the window may take to reconnect once the port is back.
constexpr int ReconnectBound = 1000;  // milliseconds

// The client that holds the recorder's ports, in a process of its own or
// in the test's.
class ReturningPeer {
  public:
    ReturningPeer(bool ownProcess, const std::string& log) : log_(log) {
        if (ownProcess) {
            process_ = std::make_unique<ChildProcess>(
                std::vector<std::string>{KESTRUNE_PEER, Returning, "--stay"}, log);
        } else {
            inTest_ = std::make_unique<JackPeer>(Returning);
        }
    }
    // Closes its client and ends.
    void Quit() {
        if (inTest_) {
            inTest_.reset();
            return;
        }
        process_->Signal(SIGTERM);
        EXPECT_TRUE(RunWithin(5000, [&] { return !process_->Running(); }));
    }
    // Ends at once, without a word to the server.
    void Kill() { process_->Kill(); }
    void Signal(int signal) { process_->Signal(signal); }
    // How many DEFERRED PLAY messages have reached its port "in".
    std::size_t PlaysReceived() {
        if (inTest_) {
            const std::vector<Bytes> received = inTest_->Received();
            return static_cast<std::size_t>(
                std::count(received.begin(), received.end(), DeferredPlay));
        }
        return Logged(PrintedPlay);
    }
    // How many times a process of its own has written the line.
    std::size_t Logged(const QByteArray& line) {
        QFile file(QString::fromStdString(log_));
        return file.open(QIODevice::ReadOnly) ? static_cast<std::size_t>(file.readAll().count(line))
                                              : 0;
    }

  private:
    std::string log_;
    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<JackPeer> inTest_;
};

class TheWindowOnReturningJackPorts : public WindowE2e {
  protected:
    std::string Out() const { return ShownPort(Controller().controls.ports.output); }
    std::string In() const { return ShownPort(Controller().controls.ports.input); }
    static std::string ReturningPort(const char* port) {
        return std::string(Returning) + ":" + port;
    }
    // The names JackPeer gives the ports of a client called Returning.
    void SaveReturningPorts() {
        WriteSettings({{"MidiOut", QString::fromStdString(ReturningPort("in"))},
                       {"MidiIn", QString::fromStdString(ReturningPort("out"))}});
    }
    std::unique_ptr<ReturningPeer> StartReturning(bool ownProcess) {
        auto returning = std::make_unique<ReturningPeer>(
            ownProcess,
            folder.filePath(QStringLiteral("returning-%1.log").arg(++peers_)).toStdString());
        EXPECT_TRUE(RunWithin(5000, [&] {
            return peer.Lists(ReturningPort("in")) && peer.Lists(ReturningPort("out"));
        })) << "the returning peer did not come up";
        return returning;
    }
    // Whether a port of the program called own is linked to the port.
    bool LinkedToUs(const std::string& port, const char* own) {
        for (const std::string& link : peer.ConnectionsOf(port)) {
            if (IsOwnPort(link, "Kestrune") && link.substr(link.find(':') + 1) == own) {
                return true;
            }
        }
        return false;
    }
    // Both selectors show the returning ports, and both ports are linked.
    bool LinkedToReturning() {
        return IsItemOf(Out(), ReturningPort("in")) && IsItemOf(In(), ReturningPort("out")) &&
               LinkedToUs(ReturningPort("in"), "MidiOut") &&
               LinkedToUs(ReturningPort("out"), "MidiIn");
    }
    // The link status as a screen reader reads it, whole.
    std::string Links() const {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(&View(Controller().controls.links));
        return a == nullptr ? std::string() : a->text(QAccessible::Name).toStdString();
    }
    bool ShownAbsent() {
        return Out() == ReturningPort("in") + " (absent)" &&
               In() == ReturningPort("out") + " (absent)";
    }
    // A click on PLAY reaches the returning peer.
    void ExpectPlayReaches(ReturningPeer& returning) {
        const std::size_t before = returning.PlaysReceived();
        Click(Controller().controls.transport.play);
        EXPECT_TRUE(RunWithin(ReconnectBound, [&] { return returning.PlaysReceived() > before; }))
            << "PLAY did not reach " << Returning;
    }
    void ExpectReturningPortsSaved() {
        Close();
        const QJsonObject saved = ReadSettings();
        EXPECT_EQ(saved.value("MidiOut").toString().toStdString(), ReturningPort("in"));
        EXPECT_EQ(saved.value("MidiIn").toString().toStdString(), ReturningPort("out"));
    }
    // Both ports reach the peer: PLAY arrives there, and what it sends
    // arrives in the window.
    void ExpectLinkedTo(JackPeer& other) {
        ASSERT_TRUE(other.AwaitInputLink());
        ASSERT_TRUE(other.AwaitOutputLink());
        Click(Controller().controls.transport.play);
        ASSERT_TRUE(RunUntil([&] { return !other.Received().empty(); }));
        EXPECT_EQ(other.Received().back(), DeferredPlay);
        other.Send(FullFrame);
        EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
    }

  private:
    int peers_ = 0;
};

// How the client that holds both chosen ports goes away.
enum class Leaving { ClosesInTheTestsProcess, ClosesAndQuits, IsKilled };

class PortsLeaving : public TheWindowOnReturningJackPorts,
                     public ::testing::WithParamInterface<Leaving> {};

TEST_P(PortsLeaving, AreShownAbsentAndReconnectedWhenTheyReturn) {
    const bool ownProcess = GetParam() != Leaving::ClosesInTheTestsProcess;
    SaveReturningPorts();
    std::unique_ptr<ReturningPeer> returning = StartReturning(ownProcess);
    Start();
    ASSERT_TRUE(RunWithin(ReconnectBound, [&] { return LinkedToReturning(); }))
        << Out() << " / " << In();
    EXPECT_EQ(Links(), "MIDI: open");
    EXPECT_NE(View(Controller().controls.links)
                  .toolTip()
                  .toStdString()
                  .find("MIDI OUT: open on " + ReturningPort("in") + "."),
              std::string::npos);

    if (GetParam() == Leaving::IsKilled) {
        returning->Kill();
    } else {
        returning->Quit();
    }
    returning.reset();
    EXPECT_TRUE(RunWithin(ReconnectBound, [&] { return ShownAbsent(); })) << Out() << " / " << In();
    EXPECT_EQ(Links(), "MIDI: absent");
    Click(Controller().controls.transport.play);
    EXPECT_FALSE(RunWithin(200, [&] { return !errors.boxes.empty(); }))
        << "a send to the absent port raised an error";
    EXPECT_EQ(Links(), "Nothing sent: no MIDI OUT open \u00b7 MIDI: absent");

    returning = StartReturning(ownProcess);
    EXPECT_TRUE(RunWithin(ReconnectBound, [&] { return LinkedToReturning(); }))
        << Out() << " / " << In();
    EXPECT_EQ(Links(), "MIDI: open");
    ExpectPlayReaches(*returning);
    ExpectReturningPortsSaved();
}

INSTANTIATE_TEST_SUITE_P(Ways, PortsLeaving,
                         ::testing::Values(Leaving::ClosesInTheTestsProcess,
                                           Leaving::ClosesAndQuits, Leaving::IsKilled),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             switch (info.param) {
                                 case Leaving::ClosesInTheTestsProcess:
                                     return "ClosesInTheTestsProcess";
                                 case Leaving::ClosesAndQuits:
                                     return "ClosesAndQuits";
                                 case Leaving::IsKilled:
                                     return "IsKilled";
                             }
                             return "";
                         });

// The client drops both ports and registers new ones of the same names at
// once, several times over: each time the window links to the new ones.
TEST_F(TheWindowOnReturningJackPorts, LinksPortsRegisteredAgainAtOnce) {
    SaveReturningPorts();
    std::unique_ptr<ReturningPeer> returning = StartReturning(true);
    Start();
    ASSERT_TRUE(RunWithin(ReconnectBound, [&] { return LinkedToReturning(); }))
        << Out() << " / " << In();
    for (std::size_t round = 0; round < 5; ++round) {
        returning->Signal(SIGUSR1);
        ASSERT_TRUE(RunWithin(ReconnectBound,
                              [&] { return returning->Logged("ports registered again") > round; }));
        EXPECT_TRUE(RunWithin(ReconnectBound, [&] { return LinkedToReturning(); }))
            << "round " << round << ": " << Out() << " / " << In();
    }
    ExpectPlayReaches(*returning);
    ExpectReturningPortsSaved();
}

// A renamed port is not the port of the wanted name: the window lets go of
// it, and takes the new port that comes under the wanted name.
TEST_F(TheWindowOnReturningJackPorts, ShowsRenamedPortsAbsentAndTakesNewOnesOfTheWantedNames) {
    SaveReturningPorts();
    std::unique_ptr<ReturningPeer> returning = StartReturning(true);
    Start();
    ASSERT_TRUE(RunWithin(ReconnectBound, [&] { return LinkedToReturning(); }))
        << Out() << " / " << In();

    returning->Signal(SIGUSR2);
    ASSERT_TRUE(RunWithin(ReconnectBound, [&] { return returning->Logged("ports renamed") > 0; }));
    EXPECT_TRUE(RunWithin(ReconnectBound,
                          [&] {
                              return ShownAbsent() &&
                                     !LinkedToUs(ReturningPort("renamed-in"), "MidiOut") &&
                                     !LinkedToUs(ReturningPort("renamed-out"), "MidiIn");
                          }))
        << Out() << " / " << In();

    returning->Signal(SIGUSR1);
    EXPECT_TRUE(RunWithin(ReconnectBound, [&] { return LinkedToReturning(); }))
        << Out() << " / " << In();
    EXPECT_FALSE(LinkedToUs(ReturningPort("renamed-in"), "MidiOut"));
    EXPECT_FALSE(LinkedToUs(ReturningPort("renamed-out"), "MidiIn"));
    ExpectPlayReaches(*returning);
    ExpectReturningPortsSaved();
}

TEST_F(TheWindowOnReturningJackPorts, OpensSavedPortsThatAppearAfterTheStart) {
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
TEST_F(TheWindowOnReturningJackPorts, LetsAnOperatorsPickWinOverASavedPortThatAppearsLater) {
    SaveReturningPorts();
    Start();
    auto* combo = qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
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
