// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "eventloop/HandlerGuard.h"
#include "support/MmcBytes.h"
#include "support/WindowFixture.h"

namespace {

// A LIRC event line for a button of the remote "kestrune".
std::string Event(const std::string& count, const std::string& button) {
    return "0000000000000001 " + count + " " + button + " kestrune\n";
}

class TheRemoteLink : public WindowFixture {
  protected:
    void ClickRemote() {
        guard.Run([this] { controller->controls.commands.remote.Click(); });
    }
    void Connect() {
        ClickRemote();
        sockets.Accept();
        ASSERT_TRUE(controller->controls.commands.remote.Down());
    }
    bool Connected() const { return controller->remote.Socket().State() == SocketState::Connected; }
};

TEST_F(TheRemoteLink, LightsWhileConnected) {
    StartWithOutput();
    ClickRemote();
    EXPECT_TRUE(controller->controls.commands.remote.Down()) << "dark while connecting";
    EXPECT_EQ(sockets.current->host, "localhost");
    EXPECT_EQ(sockets.current->port, "8765");
    sockets.Accept();
    EXPECT_TRUE(controller->controls.commands.remote.Down());
    EXPECT_TRUE(Connected());

    ClickRemote();
    EXPECT_FALSE(controller->controls.commands.remote.Down());
    EXPECT_FALSE(Connected());
    EXPECT_EQ(sockets.current->closeCalls, 1);
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(TheRemoteLink, GoesDarkOnRefusalAndServerClose) {
    StartWithOutput();
    ClickRemote();
    sockets.Refuse();
    EXPECT_FALSE(controller->controls.commands.remote.Down());
    EXPECT_EQ(controller->remote.Socket().State(), SocketState::Unconnected);
    // The refusal says why and what to do, where the operator points.
    const SpeedButton& remote = controller->controls.commands.remote;
    EXPECT_FALSE(remote.ToolTip.empty());
    EXPECT_NE(remote.ToolTip.find("localhost:8765"), std::string::npos) << remote.ToolTip;
    // Each system's server in its own words: WinLIRC on Windows.
#if defined(_WIN32)
    EXPECT_NE(remote.ToolTip.find("WinLIRC"), std::string::npos) << remote.ToolTip;
    EXPECT_EQ(remote.ToolTip.find("/etc/"), std::string::npos) << remote.ToolTip;
#else
    EXPECT_NE(remote.ToolTip.find("lirc_options.conf"), std::string::npos) << remote.ToolTip;
#endif

    Connect();
    EXPECT_EQ(remote.ToolTip, RemoteLink::ToolTip);
    sockets.ServerClose();
    EXPECT_FALSE(controller->controls.commands.remote.Down());
    EXPECT_FALSE(Connected());
    EXPECT_TRUE(errors.boxes.empty());
}

// The click only starts the attempt: the window's other events are handled
// as usual while it is under way, and its outcome comes later, through the
// socket's events.
TEST_F(TheRemoteLink, ReturnsFromTheClickWhileTheAttemptIsUnderWay) {
    StartWithOutput();
    TakeSent();
    ClickRemote();
    EXPECT_EQ(controller->remote.State(), RemoteState::Connecting);
    EXPECT_EQ(controller->remote.Socket().State(), SocketState::Connecting);
    EXPECT_EQ(controller->controls.commands.remote.ToolTip, RemoteLink::ToolTip);
    guard.Run([this] { controller->controls.transport.play.Click(); });
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Mmc(0x03)});
    sockets.Accept();
    EXPECT_EQ(controller->remote.State(), RemoteState::Connected);
    EXPECT_TRUE(errors.boxes.empty());
}

// A window that closes while an attempt is under way ends it without an
// event reaching the freed link.
TEST_F(TheRemoteLink, EndsAnAttemptUnderWayWhenTheWindowCloses) {
    StartWithOutput();
    ClickRemote();
    ASSERT_EQ(controller->remote.Socket().State(), SocketState::Connecting);
    Stop();
    EXPECT_EQ(sockets.current, nullptr);
    clock.Advance(2 * TcpClient::AddressTimeout);
    EXPECT_TRUE(errors.boxes.empty());
}

// A second click while the attempt waits ends it, without an error box.
TEST_F(TheRemoteLink, CancelsTheAttemptOnASecondClickWhileConnecting) {
    StartWithOutput();
    ClickRemote();
    ClickRemote();
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_EQ(sockets.current->closeCalls, 1);
    EXPECT_FALSE(sockets.current->connecting);
    EXPECT_EQ(controller->remote.Socket().State(), SocketState::Unconnected);
    EXPECT_EQ(controller->remote.State(), RemoteState::Off);
    EXPECT_FALSE(controller->controls.commands.remote.Down());

    Connect();
    EXPECT_EQ(sockets.connectCalls, 2);
}

// A server that never answers: the attempt ends once every address has had
// its time, and REMOTE goes dark with the tool tip.
TEST_F(TheRemoteLink, EndsDarkAfterAnAttemptThatIsNeverAnswered) {
    StartWithOutput();
    ClickRemote();
    clock.Advance(sockets.current->addresses * TcpClient::AddressTimeout - 1);
    EXPECT_EQ(controller->remote.State(), RemoteState::Connecting);
    EXPECT_TRUE(controller->controls.commands.remote.Down());
    clock.Advance(1);
    EXPECT_FALSE(controller->controls.commands.remote.Down());
    EXPECT_EQ(controller->remote.Socket().State(), SocketState::Unconnected);
    EXPECT_EQ(controller->remote.State(), RemoteState::Refused);
    EXPECT_EQ(controller->remote.RefusedWhy(), "no answer from localhost:8765");
    EXPECT_EQ(controller->controls.commands.remote.ToolTip, RemoteLink::NoServerToolTip);
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(TheRemoteLink, ShowsAnErrorForAnImmediateConnectFailure) {
    StartWithOutput();
    sockets.failConnectAtOnce = true;
    ClickRemote();
    ASSERT_EQ(errors.boxes.size(), 1U);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    EXPECT_EQ(errors.boxes[0].message, "Cannot resolve host");
    EXPECT_FALSE(controller->controls.commands.remote.Down());
    EXPECT_EQ(controller->remote.Socket().State(), SocketState::Unconnected);
    EXPECT_EQ(controller->remote.State(), RemoteState::Off);
}

TEST_F(TheRemoteLink, PassesEveryOtherRepeatOfAHeldWindButton) {
    StartWithOutput();
    controller->controls.configChoice.SetCurrentIndex(2);
    Connect();
    TakeSent();
    std::vector<int> wound;
    for (int count = 0; count <= 6; ++count) {
        sockets.Send(Event("0" + std::to_string(count), "-minus"));
        if (!TakeSent().empty()) {
            wound.push_back(count);
        }
    }
    EXPECT_EQ(wound, (std::vector<int>{0, 1, 3, 5}));
}

TEST_F(TheRemoteLink, DropsSlashAtCountTenAndPassesItAtEleven) {
    StartWithOutput();
    controller->controls.configChoice.SetCurrentIndex(2);
    Connect();
    TakeSent();
    sockets.Send(Event("0A", "/slash"));
    EXPECT_TRUE(TakeSent().empty());
    sockets.Send(Event("0b", "/slash"));
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Mmc(0x05)});
}

TEST_F(TheRemoteLink, ActsOnceOnAHeldDigit) {
    StartWithOutput();
    Connect();
    for (const char* count : {"00", "01", "02"}) {
        sockets.Send(Event(count, "1"));
    }
    EXPECT_TRUE(controller->keys.AwaitsSecondKey());
    EXPECT_EQ(controller->keys.FirstKey(), '1');
    clock.Advance(1000);
    EXPECT_TRUE(controller->controls.tracks.buttons[0].Down());
    EXPECT_EQ(TakeSent().size(), 1U);
}

TEST_F(TheRemoteLink, ActsOnEveryCompleteLineOfAReadInOrder) {
    StartWithOutput();
    Connect();
    TakeSent();
    sockets.Send(Event("00", "1") + Event("00", "+plus") + "0000000000000004 00 *st");
    EXPECT_TRUE(controller->controls.tracks.buttons[0].Down());
    EXPECT_EQ(TakeSent().back(), Mmc(0x03));
    sockets.Send("op kestrune\n");
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Mmc(0x09)});
}

TEST_F(TheRemoteLink, DropsAPartialLineOnClose) {
    StartWithOutput();
    Connect();
    TakeSent();
    sockets.Send("0000000000000004 00 +plus");
    sockets.ServerClose();
    clock.Advance(RemoteLink::FirstRetry);
    sockets.Accept();
    ASSERT_TRUE(Connected());
    sockets.Send(" kestrune\n");
    EXPECT_TRUE(TakeSent().empty());
}

// Once connected, a server that goes away is tried again by itself, after
// pauses that double up to the longest; each failed retry waits again, and
// no retry lights REMOTE or shows a box until one connects.
TEST_F(TheRemoteLink, ReconnectsByItselfAfterGrowingPausesOnceTheServerGoes) {
    StartWithOutput();
    Connect();
    sockets.ServerClose();
    EXPECT_EQ(controller->remote.State(), RemoteState::Lost);
    EXPECT_FALSE(controller->controls.commands.remote.Down());
    const int pauses[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (const int pause : pauses) {
        const int attempts = sockets.connectCalls;
        clock.Advance(pause - 1);
        EXPECT_EQ(sockets.connectCalls, attempts) << pause;
        clock.Advance(1);
        ASSERT_EQ(sockets.connectCalls, attempts + 1) << pause;
        EXPECT_EQ(controller->remote.State(), RemoteState::Connecting);
        sockets.Refuse();
        EXPECT_EQ(controller->remote.State(), RemoteState::Lost);
        EXPECT_FALSE(controller->controls.commands.remote.Down());
    }
    clock.Advance(30000);
    sockets.Accept();
    EXPECT_EQ(controller->remote.State(), RemoteState::Connected);
    EXPECT_TRUE(controller->controls.commands.remote.Down());
    EXPECT_TRUE(errors.boxes.empty());

    // Connected again, the pauses start over from the first.
    const int attempts = sockets.connectCalls;
    sockets.ServerClose();
    clock.Advance(RemoteLink::FirstRetry);
    EXPECT_EQ(sockets.connectCalls, attempts + 1);
}

// A click while the link waits to try again, or while a retry is under way,
// ends the retries: dark, off, and nothing tried after it.
TEST_F(TheRemoteLink, StopsRetryingOnAClick) {
    StartWithOutput();
    for (const int wait : {0, RemoteLink::FirstRetry}) {
        SCOPED_TRACE(wait);
        Connect();
        sockets.ServerClose();
        clock.Advance(wait);
        ClickRemote();
        EXPECT_EQ(controller->remote.State(), RemoteState::Off);
        EXPECT_FALSE(controller->controls.commands.remote.Down());
        EXPECT_FALSE(sockets.current->connecting);
        const int attempts = sockets.connectCalls;
        clock.Advance(10 * RemoteLink::LongestRetry);
        EXPECT_EQ(sockets.connectCalls, attempts);
    }
    EXPECT_TRUE(errors.boxes.empty());
}

// Only a link the operator had up is tried again: a refused click and a
// click that closes the link try nothing more.
TEST_F(TheRemoteLink, TriesNothingAfterARefusalOrTheOperatorsClose) {
    StartWithOutput();
    ClickRemote();
    sockets.Refuse();
    EXPECT_EQ(controller->remote.State(), RemoteState::Refused);
    EXPECT_EQ(controller->remote.RefusedWhy(), "no server listens on localhost:8765");
    Connect();
    ClickRemote();
    EXPECT_EQ(controller->remote.State(), RemoteState::Off);
    const int attempts = sockets.connectCalls;
    clock.Advance(10 * RemoteLink::LongestRetry);
    EXPECT_EQ(sockets.connectCalls, attempts);
}

TEST_F(TheRemoteLink, GivesNoKeyForMalformedLinesAndStaysConnected) {
    StartWithOutput();
    Connect();
    TakeSent();
    guard.Run([this] {
        char key = '3';
        controller->keys.OnKey(key);
    });
    for (const std::string& line :
         {Event("zz", "+plus"), std::string("garbage\n"), std::string("3\n"),
          std::string(5000, 'x') + "\n", std::string("\n")}) {
        sockets.Send(line);
    }
    EXPECT_TRUE(controller->keys.AwaitsSecondKey());
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(Connected());
    EXPECT_TRUE(controller->controls.commands.remote.Down());
}

TEST_F(TheRemoteLink, ReleasesThePendingKeyOnALineWithACountButNoName) {
    StartWithOutput();
    Connect();
    TakeSent();
    sockets.Send(Event("00", "3"));
    sockets.Send("0000000000000001 00 3\n");
    EXPECT_FALSE(controller->keys.AwaitsSecondKey());
    EXPECT_TRUE(controller->controls.tracks.buttons[2].Down());
}

TEST_F(TheRemoteLink, EndsDirectEntryOnALetterButton) {
    StartWithOutput();
    Connect();
    TakeSent();
    for (const char* button : {"0", "4", "2", "play"}) {
        sockets.Send(Event("00", button));
    }
    EXPECT_FALSE(controller->keys.InDirectEntry());
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Locate(0, 0, 42, 0)});
}

}  // namespace

namespace {

// A flood arrives as one burst; each notification reads a bounded chunk, and
// lines cut by a chunk's end are joined again: a held digit's hundreds of
// repeats give no key, and the next button's line at the very end still
// completes the two-digit entry.
TEST_F(TheRemoteLink, ReadsABurstInBoundedChunksAndLosesNoLine) {
    StartWithOutput();
    Connect();
    TakeSent();
    std::string burst;
    constexpr int Repeats = 1000;
    for (int count = 0; count < Repeats; ++count) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x", count);
        burst += Event(hex, "1");
    }
    burst += Event("00", "2");
    ASSERT_GT(burst.size(), 4 * RemoteLink::ReadChunk);
    sockets.Send(burst);
    EXPECT_EQ(sockets.current->lastAsked, RemoteLink::ReadChunk);
    EXPECT_TRUE(sockets.current->unread.empty());
    EXPECT_FALSE(controller->keys.AwaitsSecondKey());
    EXPECT_TRUE(controller->controls.tracks.buttons[11].Down());
    EXPECT_FALSE(controller->controls.tracks.buttons[0].Down());
}

// Keys beyond the burst are dropped, not kept: the bucket fills again with
// time, up to the burst and no further, and a real remote's pace of about
// ten keys a second never meets the bound.
TEST_F(TheRemoteLink, CutsAFloodToTheKeyRate) {
    StartWithOutput();
    Connect();
    TakeSent();
    constexpr int RefillMs = 1000 / RemoteLink::KeysPerSecond;
    std::string flood;
    for (int i = 0; i < 100; ++i) {
        flood += Event("00", "+plus");
    }
    const struct {
        int waitMs;
        std::size_t plays;
    } steps[] = {
        {0, RemoteLink::KeyBurst},
        {0, 0},
        {RefillMs, 1},
        {3 * RefillMs, 3},
        {60 * RefillMs, RemoteLink::KeyBurst},
    };
    for (const auto& step : steps) {
        clock.Advance(step.waitMs);
        sockets.Send(flood);
        EXPECT_EQ(TakeSent(), std::vector<Bytes>(step.plays, Mmc(0x03))) << step.waitMs;
    }

    clock.Advance(60 * RefillMs);
    constexpr int Presses = 50;
    for (int i = 0; i < Presses; ++i) {
        sockets.Send(Event("00", "+plus"));
        clock.Advance(100);
    }
    EXPECT_EQ(TakeSent().size(), std::size_t{Presses});
    EXPECT_TRUE(Connected());
}

}  // namespace
