// SPDX-License-Identifier: GPL-3.0-or-later
// The remote's event server misbehaving under the open window: lircd dies
// and comes back, a server that is not lircd floods the link, a server never
// answers, and no name server answers either.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <numeric>
#include <string>

#include <QAccessible>
#include <QTest>

#include "EventLoop.h"
#include "JackWindowFixture.h"
#include "PrivateMounts.h"
#include "ProcessMemory.h"
#include "RemoteServers.h"
#include "transport/Position.h"

namespace {

constexpr int Hd24 = 0;
constexpr int Adat = 2;
const std::string PlayLine = "000000000000000d 00 +plus kestrune";
const std::string WindLine = "000000000000000b 00 -minus kestrune";

using Clock = std::chrono::steady_clock;

// The most an attempt on a server that never answers may last, for both
// loopback addresses together.
constexpr auto AttemptBound = std::chrono::seconds(10);

// What the remote may make the program send: a few keys at once, then a
// pace well above a real remote's repeats and far below a flood.
constexpr std::size_t KeyBurst = 10;
constexpr std::size_t KeysPerSecond = 30;

std::size_t KeysAllowed(Clock::duration during) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(during).count();
    return KeyBurst + static_cast<std::size_t>(ms) * KeysPerSecond / 1000 + 1;
}

class TheRemoteLinkToAFaultyServer : public JackWindowFixture {
  protected:
    // Clicks REMOTE and waits for the attempt's outcome. A server that closes
    // at once may leave the link lost by then: it was connected all the same.
    ::testing::AssertionResult Connect() {
        PostClick(Controller().controls.commands.remote);
        const auto ended = [&] {
            const RemoteState state = Controller().remote.State();
            return state == RemoteState::Connected || state == RemoteState::Lost ||
                   state == RemoteState::Refused;
        };
        if (!RunUntil(ended) || Controller().remote.State() == RemoteState::Refused) {
            return ::testing::AssertionFailure()
                   << "REMOTE did not connect: " << Controller().remote.RefusedWhy();
        }
        return ::testing::AssertionSuccess();
    }

    // The link status as a screen reader reads it, whole.
    std::string Links() const {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(&View(Controller().controls.links));
        return a == nullptr ? std::string() : a->text(QAccessible::Name).toStdString();
    }

    ::testing::AssertionResult GoesDark() {
        if (!RunUntil([&] { return !Controller().controls.commands.remote.Down(); })) {
            return ::testing::AssertionFailure() << "REMOTE stayed lit";
        }
        return ::testing::AssertionSuccess();
    }

    // Clicks REMOTE as the operator does: the click returns with the attempt
    // still under way.
    ::testing::AssertionResult ClickRemote() {
        QTest::mouseClick(&View(Controller().controls.commands.remote), Qt::LeftButton);
        if (Controller().remote.State() != RemoteState::Connecting) {
            return ::testing::AssertionFailure() << "the click did not leave an attempt under way";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Closed() {
        if (Controller().controls.commands.remote.Down() ||
            Controller().remote.Socket().State() != SocketState::Unconnected) {
            return ::testing::AssertionFailure() << "REMOTE is lit or its socket in use";
        }
        return ::testing::AssertionSuccess();
    }

    std::string Time() {
        return Controller().controls.timecode.hours.Caption() + ":" +
               Controller().controls.timecode.minutes.Caption() + ":" +
               Controller().controls.timecode.seconds.Caption();
    }

    int Seconds() {
        return (std::stoi(Controller().controls.timecode.hours.Caption()) * 60 +
                std::stoi(Controller().controls.timecode.minutes.Caption())) *
                   60 +
               std::stoi(Controller().controls.timecode.seconds.Caption());
    }

    std::size_t BytesReceived() {
        const auto got = peer->Received();
        return std::accumulate(got.begin(), got.end(), std::size_t{0},
                               [](std::size_t sum, const Bytes& m) { return sum + m.size(); });
    }
};

// Killed, lircd is shown lost and tried again by itself; once it is back
// the link connects without a click and carries keys again.
TEST_F(TheRemoteLinkToAFaultyServer, ShowsTheLinkLostWhenLircdIsKilledAndReconnectsWhenItIsBack) {
    StartOnPeer(Adat);
    LircDaemon lircd(folder);
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(Links().ends_with("Remote: on")) << Links();
    ASSERT_TRUE(lircd.Press("+plus"));
    ASSERT_TRUE(RunUntil([&] { return PlaysReceived() == 2; }));

    lircd.Kill();
    EXPECT_TRUE(GoesDark());
    EXPECT_TRUE(Links().ends_with("Remote: lost")) << Links();
    EXPECT_TRUE(AnswersAClick());

    lircd.Start();
    ASSERT_TRUE(RunUntil([&] { return Controller().controls.commands.remote.Down(); }))
        << "REMOTE did not connect by itself: " << Links();
    EXPECT_TRUE(Links().ends_with("Remote: on")) << Links();
    ASSERT_TRUE(lircd.Press("+plus"));
    EXPECT_TRUE(RunUntil([&] { return PlaysReceived() == 3; }));
    ExpectNothingLost(Adat);
}

// A line whose button name is empty gives no key: it neither ends a direct
// time entry nor releases a waiting first key.
TEST_F(TheRemoteLinkToAFaultyServer, GivesNoKeyForAnEmptyButtonName) {
    StartOnPeer(Hd24);
    const std::size_t receivedBefore = peer->Received().size();
    std::atomic<bool> sent{false};
    ScriptedServer server([&](ScriptedServer::Connection& link) {
        link.Send("0000000000000001 00  accremote\n");
        link.Send("0000000000000002 00 2 accremote\n");
        sent = true;
    });
    for (char key : {'0', '1'}) {
        app->Guard().Run([&] { Controller().OnKeyPress(key); });
    }
    ASSERT_TRUE(Controller().keys.InDirectEntry());
    ASSERT_EQ(Time(), "00:00:01");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(RunUntil([&] { return sent.load(); }));
    EXPECT_TRUE(RunUntil([&] { return Time() == "00:00:12"; })) << Time();
    EXPECT_TRUE(Controller().keys.InDirectEntry());
    EXPECT_EQ(peer->Received().size(), receivedBefore) << "a LOCATE went out";
    ExpectNothingLost(Hd24);
}

// A server that sends as fast as the link takes it, megabytes of bare line
// ends and bursts of wind lines: clicks are still answered at once and the
// window's memory stays bounded while the flood runs.
TEST_F(TheRemoteLinkToAFaultyServer, LeavesClicksAnsweredAndMemoryBoundedUnderAFastServer) {
    StartOnPeer(Hd24);
    std::atomic<bool> stop{false};
    std::atomic<long> sentMiB{0};
    ScriptedServer server([&](ScriptedServer::Connection& link) {
        const std::string lineEnds(1 << 20, '\n');
        std::string winds;
        while (winds.size() < lineEnds.size()) {
            winds += WindLine + "\n";
        }
        for (int round = 0; round < 2000 && !stop.load(); ++round) {
            if (!link.Send(round % 2 == 0 ? lineEnds : winds)) {
                return;
            }
            ++sentMiB;
        }
    });
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(RunUntil([&] { return sentMiB.load() >= 4; }));
    const long rssBefore = RssKiB();

    using Clock = std::chrono::steady_clock;
    Clock::duration slowest{};
    SpeedButton& track = Controller().controls.tracks.buttons[23];
    for (int click = 0; click < 10; ++click) {
        const bool before = track.Down();
        const auto start = Clock::now();
        PostClick(track);
        ASSERT_TRUE(RunUntil([&] { return track.Down() != before; })) << "click " << click;
        slowest = std::max(slowest, Clock::now() - start);
    }
    const long growth = RssKiB() - rssBefore;
    const long sentDuringClicks = sentMiB.load();
    stop = true;

    EXPECT_LT(sentDuringClicks, 2000) << "the flood ended before the clicks did";
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(), 750);
    EXPECT_LT(growth, 64 * 1024) << "resident memory grew by " << growth << " KiB";
    ExpectNothingLost(Hd24);
}

// 10 MB without a line end, then valid lines; then wind lines at 10,000 per
// second; then the server closes in the middle of a line.
TEST_F(TheRemoteLinkToAFaultyServer, SurvivesAServerThatIsNotLircdFloodingAndClosingMidLine) {
    StartOnPeer(Hd24);
    std::atomic<int> phase{0};
    std::atomic<bool> go{false};
    constexpr int Winds = 10000;
    ScriptedServer server([&](ScriptedServer::Connection& link) {
        const std::string junk(1 << 20, 'x');
        for (int i = 0; i < 10; ++i) {
            link.Send(junk);
        }
        link.Send("\n" + PlayLine + "\n");
        phase = 1;
        while (!go.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        link.SendPaced(WindLine, Winds, 10000);
        link.Send(PlayLine.substr(0, 21));
        phase = 2;
        link.Close();
    });
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(RunUntil([&] { return phase.load() == 1 && PlaysReceived() == 2; }));
    EXPECT_LE(Controller().remote.PendingBytes(), RemoteLineCutter::MaxLineLength);
    EXPECT_TRUE(AnswersAClick());

    Controller().model.SetPosition({});
    Controller().model.SetPosition(Normalized(Controller().model.Position()));
    const auto windsStart = Clock::now();
    go = true;
    EXPECT_TRUE(GoesDark());
    // Each wind that acts steps 5 seconds; of 10,000 in a second only the
    // remote's key rate acts, and the line cut by the close acts not at all.
    const std::size_t winds = static_cast<std::size_t>(Seconds() / 5);
    EXPECT_GE(winds, 1u) << Time();
    EXPECT_LE(winds, KeysAllowed(Clock::now() - windsStart)) << Time();
    EXPECT_EQ(PlaysReceived(), 2u);
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Hd24);
}

// A server that sends DEFERRED PLAY lines as fast as it can: the recorder
// gets no more than the remote's key rate allows, counted in bytes at its
// port, and nothing is held back to go out after the flood.
TEST_F(TheRemoteLinkToAFaultyServer, HoldsAFloodingServerToTheKeyRate) {
    StartOnPeer(Hd24);
    std::string lines;
    while (lines.size() < 64 * 1024) {
        lines += PlayLine + "\n";
    }
    ScriptedServer server([&](ScriptedServer::Connection& link) {
        const auto end = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < end && link.Send(lines)) {
        }
    });
    const std::size_t bytesBefore = BytesReceived();
    const auto start = Clock::now();
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(GoesDark());
    const auto during = Clock::now() - start;
    // What was sent before the link went dark is still on its way for a
    // cycle or two of the server, more when the loaded machine delays one.
    const std::uint64_t darkAt = peer->Cycles();
    ASSERT_TRUE(RunUntil([&] { return peer->Cycles() >= darkAt + 10; }));
    const std::size_t playBytes = DeferredPlay.size();
    const std::size_t sent = BytesReceived() - bytesBefore;
    EXPECT_GE(sent, KeyBurst / 2 * playBytes);
    EXPECT_LE(sent, KeysAllowed(during) * playBytes);

    RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(BytesReceived() - bytesBefore, sent) << "sends went out after the flood";
    ExpectNothingLost(Hd24);
}

// Connection requests to a full accept queue are dropped unanswered; the
// attempt gives up both loopback addresses within seconds, without a box.
TEST_F(TheRemoteLinkToAFaultyServer, GivesUpAServerThatNeverAnswers) {
    StartOnPeer(Hd24);
    const SilentServer server;
    const auto start = Clock::now();
    ASSERT_TRUE(ClickRemote());
    EXPECT_TRUE(AnswersAClick()) << "while the attempt waits";
    ASSERT_TRUE(RunUntil([&] { return Controller().remote.State() != RemoteState::Connecting; }));
    EXPECT_LE(Clock::now() - start, AttemptBound);
    EXPECT_EQ(Controller().remote.RefusedWhy(), "no answer from localhost:8765");
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Hd24);
}

// A second click while the attempt waits cancels it: dark at once, off
// rather than given up, no box, and REMOTE connects again once a server
// answers.
TEST_F(TheRemoteLinkToAFaultyServer, CancelsAWaitingAttemptOnASecondClick) {
    StartOnPeer(Hd24);
    {
        const SilentServer server;
        ASSERT_TRUE(ClickRemote());
        RunFor(std::chrono::milliseconds(300));
        ASSERT_EQ(Controller().remote.State(), RemoteState::Connecting);
        QTest::mouseClick(&View(Controller().controls.commands.remote), Qt::LeftButton);
        EXPECT_EQ(Controller().remote.State(), RemoteState::Off);
        EXPECT_TRUE(Closed());
        EXPECT_TRUE(errors.boxes.empty());
    }
    std::atomic<bool> served{false};
    ScriptedServer server([&](ScriptedServer::Connection&) { served = true; });
    EXPECT_TRUE(Connect());
    EXPECT_TRUE(RunUntil([&] { return served.load(); }));
    ExpectNothingLost(Hd24);
}

// Without "localhost" in the hosts file and with a name server that never
// answers, REMOTE still connects, and no query was ever sent.
TEST_F(TheRemoteLinkToAFaultyServer, ReachesLocalhostWithoutANameLookup) {
    if (!MountsRefused().empty()) {
        GTEST_SKIP() << "cannot mount over /etc: " << MountsRefused();
    }
    const SilentNameServer names;
    std::ofstream(folder / "hosts") << "# nothing here\n";
    std::ofstream(folder / "resolv.conf")
        << "nameserver " << SilentNameServer::Address << "\noptions timeout:1 attempts:1\n";
    const BoundFile hosts(folder / "hosts", "/etc/hosts");
    const BoundFile resolver(folder / "resolv.conf", "/etc/resolv.conf");
    StartOnPeer(Hd24);
    std::atomic<bool> served{false};
    ScriptedServer server([&](ScriptedServer::Connection&) { served = true; });
    EXPECT_TRUE(Connect());
    EXPECT_TRUE(RunUntil([&] { return served.load(); }));
    EXPECT_FALSE(names.Asked()) << "a name was looked up";
    ExpectNothingLost(Hd24);
}

}  // namespace
