// SPDX-License-Identifier: GPL-3.0-or-later
// The remote's event server misbehaving under the open window: lircd dies
// and comes back, and a server that is not lircd floods the link.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "EventLoop.h"
#include "JackWindowFixture.h"
#include "ProcessMemory.h"
#include "RemoteServers.h"
#include "transport/Position.h"

namespace {

constexpr int Hd24 = 0;
constexpr int Adat = 2;
const std::string PlayLine = "000000000000000d 00 +plus kestrune";
const std::string WindLine = "000000000000000b 00 -minus kestrune";

class RemoteFaults : public JackWindowFixture {
  protected:
    ::testing::AssertionResult Connect() {
        PostClick(form().ui.commands.remote);
        if (!RunUntil([&] { return form().ui.commands.remote.Down(); })) {
            return ::testing::AssertionFailure() << "REMOTE did not connect";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult GoesDark() {
        if (!RunUntil([&] { return !form().ui.commands.remote.Down(); })) {
            return ::testing::AssertionFailure() << "REMOTE stayed lit";
        }
        return ::testing::AssertionSuccess();
    }

    std::string Time() {
        return form().ui.timecode.hours.Caption() + ":" + form().ui.timecode.minutes.Caption() +
               ":" + form().ui.timecode.seconds.Caption();
    }
};

TEST_F(RemoteFaults, LircdKilledWhileConnectedAndStartedAgain) {
    StartOnPeer(Adat);
    LircDaemon lircd(folder);
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(lircd.Press("+plus"));
    ASSERT_TRUE(RunUntil([&] { return PlaysReceived() == 2; }));

    lircd.Kill();
    EXPECT_TRUE(GoesDark());
    EXPECT_TRUE(AnswersAClick());

    lircd.Start();
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(lircd.Press("+plus"));
    EXPECT_TRUE(RunUntil([&] { return PlaysReceived() == 3; }));
    ExpectNothingLost(Adat);
}

// A line whose button name is empty gives no key: it neither ends a direct
// time entry nor releases a waiting first key.
TEST_F(RemoteFaults, EmptyButtonNameGivesNoKey) {
    StartOnPeer(Hd24);
    const std::size_t receivedBefore = peer->Received().size();
    std::atomic<bool> sent{false};
    ScriptedServer server([&](ScriptedServer::Connection& link) {
        link.Send("0000000000000001 00  accremote\n");
        link.Send("0000000000000002 00 2 accremote\n");
        sent = true;
    });
    for (char key : {'0', '1'}) {
        app->Guard().Run([&] { form().OnKeyPress(key); });
    }
    ASSERT_TRUE(form().keys.InDirectEntry());
    ASSERT_EQ(Time(), "00:00:01");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(RunUntil([&] { return sent.load(); }));
    EXPECT_TRUE(RunUntil([&] { return Time() == "00:00:12"; })) << Time();
    EXPECT_TRUE(form().keys.InDirectEntry());
    EXPECT_EQ(peer->Received().size(), receivedBefore) << "a LOCATE went out";
    ExpectNothingLost(Hd24);
}

// A server that sends as fast as the link takes it, megabytes of bare line
// ends and bursts of wind lines: clicks are still answered at once and the
// window's memory stays bounded while the flood runs.
TEST_F(RemoteFaults, FastServerLeavesClicksAnsweredAndMemoryBounded) {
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
    TrackButton& track = form().ui.tracks.buttons[23];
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
TEST_F(RemoteFaults, ServerThatIsNotLircdFloodsAndClosesMidLine) {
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
    EXPECT_LE(form().remote.PendingBytes(), RemoteLineCutter::MaxLineLength);
    EXPECT_TRUE(AnswersAClick());

    form().timecode.Position() = {};
    form().timecode.NormalizeAndShow();
    go = true;
    // Each wind steps 5 seconds: 10,000 of them make 13:53:20.
    EXPECT_TRUE(RunUntil([&] { return Time() == "13:53:20"; })) << Time();
    EXPECT_TRUE(GoesDark());
    EXPECT_EQ(Time(), "13:53:20");
    EXPECT_EQ(PlaysReceived(), 2u);
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Hd24);
}

}  // namespace
