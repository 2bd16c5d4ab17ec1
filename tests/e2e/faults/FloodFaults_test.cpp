// SPDX-License-Identifier: GPL-3.0-or-later
// Everything at once: the recorder floods the MIDI input with time code
// while a wind jog runs and the remote sends winds. The window keeps
// answering, the jog keeps locating, and the input works after the flood.
// And the input closes under a flood, with the window or for another
// device, while JACK's thread may be inside the port's callback.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <thread>

#include "EventLoop.h"
#include "JackWindowFixture.h"
#include "RemoteServers.h"

namespace {

constexpr int Hd24 = 0;
const Bytes Marker = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x65, 0x00, 0x00, 0x00, 0xF7};

using TheWindowUnderAMidiFlood = JackWindowFixture;

// Keeps the peer's output full of quarter frames and System Exclusive
// messages while it lives.
class Flood {
  public:
    explicit Flood(JackPeer& peer)
        : thread_([this, &peer] {
              for (int i = 0; !stop_.load(); ++i) {
                  for (int j = 0; j < 500 && peer.Queued() < 4000; ++j) {
                      peer.Send({0xF1, static_cast<std::uint8_t>((j % 8) << 4 | (i & 0x0F))});
                      if (j % 50 == 0) {
                          peer.Send(
                              {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x61, 0, 0, 0, 0, 0xF7});
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~Flood() {
        stop_.store(true);
        thread_.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::size_t Locates(const std::vector<Bytes>& messages) {
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [](const Bytes& m) { return m.size() > 4 && m[3] == 0x06 && m[4] == 0x44; }));
}

TEST_F(TheWindowUnderAMidiFlood, KeepsWorkingWhileTheJogRunsAndTheRemoteWinds) {
    StartOnPeer(Hd24);
    std::atomic<bool> stop{false};
    ScriptedServer remote([&](ScriptedServer::Connection& link) {
        for (int repeat = 0; !stop.load(); ++repeat) {
            char line[64];
            std::snprintf(line, sizeof line, "000000000000000b %02x -minus kestrune\n",
                          repeat % 256);
            if (!link.Send(line)) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    PostClick(Controller().controls.commands.remote);
    ASSERT_TRUE(RunUntil([&] { return Controller().remote.State() == RemoteState::Connected; }));

    std::size_t jogTicks = 0;
    Timer& jogTimer = Controller().commands.Jog().StepTimer();
    jogTimer.OnTimeout = [&, step = jogTimer.OnTimeout] {
        ++jogTicks;
        step();
    };
    QTest::mousePress(&View(Controller().controls.transport.rewind), Qt::LeftButton);
    ASSERT_TRUE(Controller().commands.Jog().Running());
    // Quarter frames at 20,000 a second, more than ten times what a MIDI
    // cable carries, in bursts larger than the input queue, until the checks
    // are done.
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        for (int i = 0; flooding.load(); ++i) {
            for (int j = 0; j < 2000; ++j) {
                peer->Send({0xF1, static_cast<std::uint8_t>((j % 8) << 4 | (i & 0x0F))});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const std::size_t locatesBefore = Locates(peer->Received());
    EXPECT_TRUE(AnswersAClick());
    EXPECT_TRUE(RunUntil([&] { return Locates(peer->Received()) >= locatesBefore + 10; }));
    EXPECT_TRUE(AnswersAClick());
    // The jog's own ticks go on too: each one locates 5 seconds back.
    const std::size_t ticksBefore = jogTicks;
    EXPECT_TRUE(RunUntil([&] { return jogTicks >= ticksBefore + 5; }));

    EXPECT_TRUE(Controller().controls.commands.remote.Down());
    flooding = false;
    flood.join();
    QTest::mouseRelease(&View(Controller().controls.transport.rewind), Qt::LeftButton);
    EXPECT_FALSE(Controller().commands.Jog().Running());
    stop = true;
    peer->Send(Marker);
    int seen = 0;
    Controller().input.OnMidiInput = [&, deliver =
                                             Controller().input.OnMidiInput](const MidiMessage& m) {
        ++seen;
        deliver(m);
    };
    EXPECT_TRUE(RunUntil([&] { return Controller().controls.timecode.hours.Caption() == "05"; }))
        << Controller().controls.timecode.hours.Caption() << " seen " << seen;
    ExpectNothingLost(Hd24);
}

class TheProgramUnderAMidiFlood : public JackWindowFixture {
  protected:
    // Counts what the window handles, so a test can wait until the flood
    // runs through the port. Once for each window started.
    void CountHandled() {
        Controller().input.OnMidiInput =
            [this, deliver = Controller().input.OnMidiInput](const MidiMessage& m) {
                ++handled;
                deliver(m);
            };
    }
    ::testing::AssertionResult FloodArrives() {
        const std::size_t before = handled;
        if (!RunUntil([&] { return handled > before + 100; })) {
            return ::testing::AssertionFailure() << "the flood does not reach the window";
        }
        return ::testing::AssertionSuccess();
    }

    std::size_t handled = 0;
};

// Each close stops the port while its callback may run; a callback cut off
// by libjack aborts the program, or leaves a lock held that hangs a later
// run. Repeated, as the moment is a matter of chance.
TEST_F(TheProgramUnderAMidiFlood, EndsCleanlyWhenItsWindowIsClosed) {
    StartOnPeer(Hd24);
    Flood flood(*peer);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        CountHandled();
        ASSERT_TRUE(FloodArrives());
        CloseWindow();
        ASSERT_TRUE(SavedSettingsAre(peer->InputName(), peer->OutputName(), Hd24));
        StartWindow();
        ASSERT_TRUE(Controller().input.IsOpen());
    }
    CountHandled();
    EXPECT_TRUE(FloodArrives());
    ExpectNothingLost(Hd24);
}

TEST_F(TheProgramUnderAMidiFlood, EndsCleanlyAfterItsInputIsSwitched) {
    StartOnPeer(Hd24);
    JackPeer other("kestrune-other");
    Flood flood(*peer);
    Flood otherFlood(other);
    CountHandled();
    for (int pick = 0; pick < 40; ++pick) {
        SCOPED_TRACE(pick);
        const std::string device = pick % 2 == 0 ? other.OutputName() : peer->OutputName();
        ASSERT_TRUE(PickDevice(Controller().controls.ports.input, device));
        ASSERT_TRUE(Controller().input.IsOpen());
        ASSERT_TRUE(FloodArrives());
    }
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Hd24);
}

}  // namespace
