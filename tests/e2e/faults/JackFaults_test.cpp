// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI side breaking under the open window: the whole JACK server dies,
// or the recorder's ports vanish, and both come back; or the server stops
// where it is and answers nothing for a while.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "EventLoop.h"
#include "JackWindowFixture.h"
#include "midi/adapters/linux/JackServer.h"

namespace {

constexpr int Adat = 2;

// Holds the server stopped while it lives. A watchdog resumes it after a
// long while anyway, so that a call that waits for the server ends the test
// instead of hanging it, and tells that it had to.
class StoppedServer {
  public:
    explicit StoppedServer(PrivateJackServer& jack) : jack_(jack) {
        jack_.Suspend();
        watchdog_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!ended_.wait_for(lock, std::chrono::seconds(15), [this] { return over_; })) {
                waitedFor_ = true;
                jack_.Resume();
            }
        });
    }
    ~StoppedServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            over_ = true;
        }
        ended_.notify_all();
        watchdog_.join();
        jack_.Resume();
    }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;

    // True once the watchdog has resumed the server: something waited for it.
    bool WaitedFor() {
        std::lock_guard<std::mutex> lock(mutex_);
        return waitedFor_;
    }

  private:
    PrivateJackServer& jack_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool over_ = false;
    bool waitedFor_ = false;
    std::thread watchdog_;
};

class TheWindowOnAFailingJackServer : public JackWindowFixture {
  protected:
    void SetUp() override {
        JackWindowFixture::SetUp();
        StartOnPeer(Adat);
    }

    // Clicks PLAY with nowhere for it to go: the send is swallowed.
    void ClickPlayIntoTheVoid() {
        PostClick(Controller().controls.transport.play);
        ASSERT_TRUE(AnswersAClick());
        EXPECT_TRUE(errors.boxes.empty());
    }

    void PickThePeerAgain() {
        ASSERT_TRUE(PickDevice(Controller().controls.ports.output, peer->InputName()));
        ASSERT_TRUE(PickDevice(Controller().controls.ports.input, peer->OutputName()));
        ASSERT_TRUE(Controller().output.IsOpen());
        ASSERT_TRUE(Controller().input.IsOpen());
    }
};

TEST_F(TheWindowOnAFailingJackServer, CarriesAgainWhenTheServerIsKilledUnderOpenPortsAndRestarted) {
    jack->Kill();
    peer.reset();
    ClickPlayIntoTheVoid();

    jack->Start();
    peer = std::make_unique<JackPeer>();
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Adat);
}

// No server runs to report the new one: the program joins it by itself,
// and the window then reconnects both ports, with no list opened.
TEST_F(TheWindowOnAFailingJackServer, ReconnectsByItselfAfterTheServerIsKilledAndRestarted) {
    const std::string out = peer->InputName();
    const std::string in = peer->OutputName();
    jack->Kill();
    peer.reset();
    ASSERT_TRUE(RunUntil([&] {
        return Controller().controls.ports.output.Text() == out + " (absent)" &&
               Controller().controls.ports.input.Text() == in + " (absent)";
    })) << Controller().controls.ports.output.Text();
    const StatusPanel& links = Controller().controls.links;
    EXPECT_TRUE(RunUntil([&] {
        return links.Text().find("JACK server gone") != std::string::npos;
    })) << links.Text();
    ClickPlayIntoTheVoid();
    // Long enough for the program to find no server once the loss is told,
    // so that only a later try can find the new one.
    RunFor(3 * JackServer::RetryPause);

    jack->Start();
    peer = std::make_unique<JackPeer>();
    EXPECT_TRUE(RunUntil([&] {
        return Controller().controls.ports.output.Text().ends_with("-" + out) &&
               Controller().controls.ports.input.Text().ends_with("-" + in);
    })) << Controller().controls.ports.output.Text()
        << " / " << Controller().controls.ports.input.Text();
    EXPECT_NE(links.Text().find("JACK server back"), std::string::npos) << links.Text();
    EXPECT_TRUE(PortsCarry());
    ExpectNothingLost(Adat);
}

TEST_F(TheWindowOnAFailingJackServer, CarriesAgainWhenThePeersPortsVanishAndComeBack) {
    peer.reset();
    ClickPlayIntoTheVoid();

    peer = std::make_unique<JackPeer>();
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Adat);
}

// A pick just after the server stopped, when it still looks alive, opens
// nothing while it stays stopped, but the window answers at once; once the
// server goes on, the ports open again.
TEST_F(TheWindowOnAFailingJackServer, AnswersAPickAtOnceJustAfterTheServerStopped) {
    // Below any wait for a stopped server (half a second to tell that it is
    // stopped, five to give up an open), far above a pick's own work.
    constexpr auto PickBound = std::chrono::milliseconds(400);
    struct Pick {
        ComboBox& selector;
        std::string device;
    };
    {
        StoppedServer stopped(*jack);
        for (const Pick& pick : {Pick{Controller().controls.ports.input, peer->OutputName()},
                                 Pick{Controller().controls.ports.output, peer->InputName()}}) {
            const auto pickStart = std::chrono::steady_clock::now();
            ASSERT_TRUE(PickDevice(pick.selector, pick.device));
            EXPECT_LT(std::chrono::steady_clock::now() - pickStart, PickBound)
                << pick.device << ": the pick waited for the stopped server";
        }
        ClickPlayIntoTheVoid();
        EXPECT_FALSE(stopped.WaitedFor()) << "the window waited for the stopped server";
    }
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    ExpectNothingLost(Adat);
}

TEST_F(TheWindowOnAFailingJackServer, StillClosesAndSavesWithTheServerStopped) {
    StoppedServer stopped(*jack);
    const std::string out = peer->InputName();
    const std::string in = peer->OutputName();
    CloseWindow();
    EXPECT_FALSE(stopped.WaitedFor()) << "closing waited for the stopped server";
    EXPECT_TRUE(SavedSettingsAre(out, in, Adat));
    EXPECT_TRUE(errors.boxes.empty());
}

// The window on a server that was stopped before it started: it comes up
// with both ports closed, and opens them once the server goes on.
class TheWindowOnAJackServerStoppedAtStart : public TheWindowOnAFailingJackServer {
  protected:
    void SetUp() override { JackWindowFixture::SetUp(); }
};

TEST_F(TheWindowOnAJackServerStoppedAtStart, ComesUpAndOpensThePortsOnceTheServerGoesOn) {
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    WriteSettings(peer->InputName(), peer->OutputName(), Adat);
    {
        StoppedServer stopped(*jack);
        StartWindow();
        EXPECT_FALSE(stopped.WaitedFor()) << "the start waited for the stopped server";
        EXPECT_FALSE(Controller().output.IsOpen());
        EXPECT_FALSE(Controller().input.IsOpen());
        ClickPlayIntoTheVoid();
        EXPECT_FALSE(stopped.WaitedFor());
    }
    // The join left waiting ends in the background; then the list has the peer.
    ASSERT_TRUE(RunUntil(
        [&] { return PickDevice(Controller().controls.ports.output, peer->InputName()); }));
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    ExpectNothingLost(Adat);
}

}  // namespace
