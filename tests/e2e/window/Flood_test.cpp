// SPDX-License-Identifier: GPL-3.0-or-later
// A flood of input from the peer, as fast as the server carries it: the
// program neither falls over nor grows, keeps no more than its queue holds
// while the window is busy, ends on the last position it took, and a click
// on PLAY right after the flood still goes out.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "EventLoop.h"
#include "ProcessMemory.h"
#include "WindowE2e.h"

namespace {

using Byte = std::uint8_t;

constexpr std::size_t FloodSize = 100000;
constexpr std::size_t LargestSysex = 4096;
constexpr std::size_t HugeSysex = 64 * 1024;
constexpr long RssHeadroomKiB = 256 * 1024;
constexpr int PlayDeadlineMs = 5000;
constexpr int FloodDeadlineMs = 120000;

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes FastForwardEcho = {0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7};
const Bytes RewindEcho = {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7};

// A position whose fields are all below 16: each of its quarter frames
// either sets a field or adds nothing to it, so whichever pieces are dropped
// no field can show another position's value.
struct Time {
    Byte h, m, s, f;
    std::string Shown() const {
        const auto two = [](Byte v) { return std::string{char('0' + v / 10), char('0' + v % 10)}; };
        return two(h) + ":" + two(m) + ":" + two(s) + "." + two(f);
    }
};

Bytes QuarterFrame(const Time& t, int piece) {
    const Byte nibbles[8] = {t.f, 0, t.s, 0, t.m, 0, t.h, 0x6};  // 6: 30 fps, hours below 16
    return {0xF1, static_cast<Byte>(piece << 4 | nibbles[piece])};
}

Bytes FullFrame(const Time& t) {
    return {0xF0, 0x7F, 0x7F, 0x01, 0x01, static_cast<Byte>(0x60 | t.h), t.m, t.s, t.f, 0xF7};
}

Bytes Sysex(std::size_t length) {
    Bytes bytes(length, 0x35);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

// Appends mixed messages that carry the time t until `queueable` of them
// would reach the window's queue; timing clock and active sensing, which
// the port drops before queueing, come on top.
void AppendMixed(std::vector<Bytes>& flood, std::size_t queueable, const Time& t) {
    for (std::size_t n = 0; n < queueable; ++n) {
        const std::size_t i = flood.size();
        if (i % 50 == 49) {
            flood.push_back({0xF8});
        } else if (i % 70 == 69) {
            flood.push_back({0xFE});
        }
        switch (n % 12) {
            case 8:
                flood.push_back({0x90, 0x40, 0x7F});
                break;
            case 9:
                flood.push_back(Sysex(2 + (n * 389) % (LargestSysex - 1)));
                break;
            case 10:
                flood.push_back(FullFrame(t));
                break;
            case 11:
                flood.push_back({0x80, 0x40, 0x00});
                break;
            default:
                flood.push_back(QuarterFrame(t, static_cast<int>(n % 12)));
        }
    }
}

// The rest of the flood up to FloodSize messages: the time t, fast forward
// echoes and one System Exclusive message of 64 KiB; it ends on a full frame.
void AppendTail(std::vector<Bytes>& flood, const Time& t) {
    const std::size_t start = flood.size();
    AppendMixed(flood, FloodSize - start, t);
    flood.resize(FloodSize - 1);
    for (std::size_t i = start; i < flood.size(); i += 997) {
        flood[i] = FastForwardEcho;
    }
    flood[(start + flood.size()) / 2] = Sysex(HugeSysex);
    flood.push_back(FullFrame(t));
}

class TheWindowFloodedWithTimeCode : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
        rssBefore = RssKiB();
    }

    void SendAll(const std::vector<Bytes>& flood) {
        for (const Bytes& m : flood) {
            peer.Send(m);
        }
    }

    // Once the peer has nothing left to write and the server has run two
    // more cycles, all of it has reached the program's port.
    static bool Delivered(JackPeer& p, std::uint64_t& emptyAt) {
        if (p.Queued() > 0) {
            emptyAt = 0;
            return false;
        }
        if (emptyAt == 0) {
            emptyAt = p.Cycles();
        }
        return p.Cycles() >= emptyAt + 3;
    }

    // A click on PLAY goes out and, after it, an echo from the peer shows
    // that the window has handled everything it had taken before.
    void PlayThenSettle() {
        Click(Controller().controls.transport.play);
        EXPECT_TRUE(RunWithin(PlayDeadlineMs, [&] { return !peer.Received().empty(); }))
            << "PLAY did not reach the peer within " << PlayDeadlineMs << " ms";
        EXPECT_EQ(peer.Received(), std::vector<Bytes>{DeferredPlay});
        peer.Send(RewindEcho);
        ASSERT_TRUE(RunUntil([&] { return Controller().controls.transport.rewind.Down(); }));
    }

    void ExpectBoundedMemory() const {
        const long growth = RssKiB() - rssBefore;
        EXPECT_LT(growth, RssHeadroomKiB) << "resident memory grew by " << growth << " KiB";
    }

    long rssBefore = 0;
};

// The window handles nothing while the whole flood arrives: its queue keeps
// at most Capacity events and drops the rest. The server itself may drop
// part of a flood on a loaded machine, so which events the queue kept is
// not fixed; how many it handed to the window afterwards is.
TEST_F(TheWindowFloodedWithTimeCode, KeepsOnlyWhatItsQueueHoldsWhileBusy) {
    const Time first{9, 8, 7, 6};
    const Time filling{3, 4, 5, 2};
    const Time tail{5, 1, 9, 3};
    const auto capacity = static_cast<std::size_t>(Controller().input.Capacity);
    std::vector<Bytes> flood;
    AppendMixed(flood, capacity - 1, first);
    flood.push_back(FullFrame(filling));
    AppendTail(flood, tail);
    ASSERT_EQ(flood.size(), FloodSize);

    std::size_t handled = 0;
    Controller().input.OnMidiInput =
        [&handled, deliver = Controller().input.OnMidiInput](const MidiMessage& m) {
            ++handled;
            deliver(m);
        };
    SendAll(flood);
    std::uint64_t emptyAt = 0;
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(FloodDeadlineMs);
    while (!Delivered(peer, emptyAt)) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the server did not carry the flood";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ExpectBoundedMemory();
    EXPECT_EQ(handled, 0U) << "the window handled input while it was busy";

    // The echo after PLAY is handled last, so everything queued before it
    // has been handled once RW lights.
    PlayThenSettle();
    EXPECT_GT(handled, 1U);
    EXPECT_LE(handled, capacity + 1) << "more events than the queue holds";
    EXPECT_FALSE(Controller().controls.transport.fastForward.Down());
}

// The window runs while the flood arrives and takes what it can; the
// display ends on the time of the flood's last part.
TEST_F(TheWindowFloodedWithTimeCode, EndsOnTheLastTimeAndStillSendsWhileRunning) {
    const Time early{9, 8, 7, 6};
    const Time last{5, 1, 9, 3};
    std::vector<Bytes> flood;
    AppendMixed(flood, FloodSize * 9 / 10, early);
    AppendTail(flood, last);
    ASSERT_EQ(flood.size(), FloodSize);

    SendAll(flood);
    std::uint64_t emptyAt = 0;
    ASSERT_TRUE(RunWithin(FloodDeadlineMs, [&] { return Delivered(peer, emptyAt); }));
    PlayThenSettle();
    EXPECT_EQ(ShownTime(), last.Shown());
    ExpectBoundedMemory();
}

}  // namespace
