// The remote's event server misbehaving under the open window: lircd dies
// and comes back, and a server that is not lircd floods the link.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "EventLoop.h"
#include "JackWindowFixture.h"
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
        return form().ui.timecode.hours.Caption() + ":" + form().ui.timecode.minutes.Caption() + ":" + form().ui.timecode.seconds.Caption();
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
    EXPECT_LE(form().RemoteLines.Pending(), RemoteLineCutter::MaxLineLength);
    EXPECT_TRUE(AnswersAClick());

    Position = {};
    form().NormalizeAndShowPosition();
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
