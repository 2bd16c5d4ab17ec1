// SPDX-License-Identifier: GPL-3.0-or-later
// The program's process callback on a JACK server of this test's own.
// JACK's process thread runs with real-time priority: a callback that
// allocates or locks there can make the whole server miss its deadline.
// Flooded by a peer with time code, echoes and long System Exclusive while
// the window's side sends commands, the callback must have allocated,
// freed and locked nothing, and everything must still arrive. And while no
// port of the program is open, the server must run no callback of its.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EventLoop.h"
#include "JackPeer.h"
#include "RealTimeCounters.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/UiPoster.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/adapters/linux/LinuxMidiSystem.h"
#include "support/ManualClock.h"

namespace {

const std::string Program = "kestrune-realtime";
constexpr auto FloodLength = std::chrono::seconds(4);
// The longest System Exclusive the input keeps here: the flood carries one
// just within it and one beyond, which the input drops whole.
constexpr int SysexKept = 1024;

// The window's thread of this test: the main thread, which runs what is
// posted whenever it drains the queue.
class PostedWork : public UiPoster {
  public:
    void Post(std::function<void()> work) override {
        std::lock_guard<std::mutex> lock(mutex_);
        work_.push_back(std::move(work));
    }
    void RunPending() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            now.swap(work_);
        }
        for (auto& work : now) {
            work();
        }
    }

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> work_;
};

Bytes Sysex(std::size_t length) {
    Bytes bytes(length, 0x2A);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};
const Bytes PlayEcho = {0xF0, 0x7F, 0x11, 0x06, 0x02, 0xF7};
const Bytes LocateEcho = {0xF0, 0x7F, 0x11, 0x06, 0x44, 0x06, 0x01,
                          0x61, 0x02, 0x03, 0x04, 0x00, 0xF7};
const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};

enum Kind { QuarterFrames, FullFrames, Echoes, LongSysex, TooLong, Other, Kinds };

Kind KindOf(const MidiMessage& m) {
    if (m.size() == 2 && m[0] == 0xF1) {
        return QuarterFrames;
    }
    if (m == FullFrame) {
        return FullFrames;
    }
    if (m == PlayEcho || m == LocateEcho) {
        return Echoes;
    }
    if (m.size() == SysexKept) {
        return LongSysex;
    }
    return m.size() > SysexKept ? TooLong : Other;
}

class TheProgramsProcessCallback : public ::testing::Test {
  protected:
    void SetUp() override {
        // A period of 512 frames: buffers of 2 KiB, room for the longest
        // System Exclusive of the flood, and about 94 cycles a second.
        jack = std::make_unique<ChildProcess>(
            std::vector<std::string>{"jackd", "--no-realtime", "-n", "kestrune-realtime", "-d",
                                     "dummy", "-r", "48000", "-p", "512"},
            "/dev/shm/kestrune-realtime-jackd.log");
        ASSERT_TRUE(RunUntil([] {
            try {
                JackPeer probe("kestrune-realtime-probe");
                return true;
            } catch (const std::exception&) {
                return false;
            }
        })) << "the private JACK server accepts no clients";
        WatchClient(Program);
    }

    void TearDown() override { jack.reset(); }

    std::unique_ptr<ChildProcess> jack;
};

TEST_F(TheProgramsProcessCallback, NeitherAllocatesNorLocksUnderAFlood) {
    JackPeer peer;
    PostedWork window;
    HandlerGuard guard;
    auto midi = std::make_unique<LinuxMidiSystem>(Program);
    MidiOutputPort output(*midi);
    ManualClock clock;
    MidiInputPort input(*midi, window, clock, guard);
    input.SysexBufferSize = SysexKept;
    std::size_t received[Kinds] = {};
    input.OnMidiInput = [&](const MidiMessage& m) { ++received[KindOf(m)]; };
    output.SetDeviceName(peer.InputName());
    output.Open();
    input.SetDeviceName(peer.OutputName());
    input.Open();
    input.Start();
    ASSERT_TRUE(output.IsOpen() && input.IsOpen());
    ASSERT_TRUE(peer.AwaitInputLink());
    ASSERT_TRUE(peer.AwaitOutputLink());

    const RealTimeCounts before = CountsSoFar();
    std::size_t sent[Kinds] = {};
    std::size_t commands = 0;
    const auto end = std::chrono::steady_clock::now() + FloodLength;
    for (std::size_t round = 0; std::chrono::steady_clock::now() < end; ++round) {
        // Half a cycle's worth each round: the server carries all of it.
        if (peer.Queued() < 200) {
            for (int piece = 0; piece < 8; ++piece) {
                peer.Send({0xF1, static_cast<std::uint8_t>(piece << 4 | (round & 0x0F))});
                ++sent[QuarterFrames];
            }
            peer.Send(FullFrame);
            peer.Send(round % 2 == 0 ? PlayEcho : LocateEcho);
            peer.Send({0xF8});
            sent[FullFrames] += 1;
            sent[Echoes] += 1;
            if (round % 10 == 0) {
                peer.Send(Sysex(SysexKept));
                peer.Send(Sysex(SysexKept + 500));
                ++sent[LongSysex];
                ++sent[TooLong];
            }
        }
        if (round % 20 == 0 && output.Send(DeferredPlay) == SendResult::Sent) {
            ++commands;
        }
        clock.Advance(2);
        window.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(RunUntil([&] {
        clock.Advance(1);
        window.RunPending();
        return peer.Queued() == 0 && received[QuarterFrames] == sent[QuarterFrames];
    })) << received[QuarterFrames]
        << " of " << sent[QuarterFrames] << " quarter frames";
    const RealTimeCounts after = CountsSoFar();

    EXPECT_EQ(after.allocations - before.allocations, 0U) << "allocations on JACK's thread";
    EXPECT_EQ(after.releases - before.releases, 0U) << "releases on JACK's thread";
    EXPECT_EQ(after.locks - before.locks, 0U) << "mutex locks on JACK's thread";
    EXPECT_GT(after.cycles - before.cycles, 100U) << "the callback was not watched";
    for (Kind kind : {FullFrames, Echoes, LongSysex}) {
        EXPECT_EQ(received[kind], sent[kind]) << "kind " << kind;
    }
    EXPECT_EQ(received[TooLong], 0U);
    EXPECT_EQ(received[Other], 0U);
    ASSERT_GT(commands, 10U);
    EXPECT_TRUE(RunUntil([&] { return peer.Received().size() == commands; }))
        << peer.Received().size() << " of " << commands << " commands";
    std::printf("%llu cycles; on JACK's thread %llu allocations, %llu releases, %llu locks\n",
                static_cast<unsigned long long>(after.cycles - before.cycles),
                static_cast<unsigned long long>(after.allocations - before.allocations),
                static_cast<unsigned long long>(after.releases - before.releases),
                static_cast<unsigned long long>(after.locks - before.locks));
}

// The server runs the program's callback only while one of its ports is
// open, and its two ports are there only then.
TEST_F(TheProgramsProcessCallback, RunsOnlyWhileAPortIsOpen) {
    JackPeer peer;
    LinuxMidiSystem midi(Program);
    ASSERT_FALSE(midi.OutputNames().empty());
    const auto cyclesOver = [&](std::uint64_t peerCycles) {
        const std::uint64_t ours = CountsSoFar().cycles;
        const std::uint64_t until = peer.Cycles() + peerCycles;
        EXPECT_TRUE(RunUntil([&] { return peer.Cycles() >= until; }));
        return CountsSoFar().cycles - ours;
    };
    const std::string ownOutput = Program + ":MidiOut";
    EXPECT_EQ(cyclesOver(10), 0U) << "joined, no port open";
    EXPECT_FALSE(peer.Lists(ownOutput));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            MidiOutputPort output(midi);
            output.SetDeviceName(peer.InputName());
            output.Open();
            ASSERT_TRUE(output.IsOpen());
            ASSERT_TRUE(peer.AwaitInputLink());
            EXPECT_TRUE(peer.Lists(ownOutput));
            EXPECT_GE(cyclesOver(10), 8U) << "with a port open";
        }
        // Closed in the background.
        ASSERT_TRUE(RunUntil([&] { return !peer.Lists(ownOutput); }));
        EXPECT_EQ(cyclesOver(10), 0U) << "the port closed";
    }
}

// The counters themselves, on the test's own thread: each way of taking
// memory or a lock counts, and nothing counts while the thread does not.
TEST(TheRealTimeCounters, SeeEveryAllocationReleaseAndLock) {
    struct Case {
        const char* what;
        std::function<void()> run;
        RealTimeCounts expected;
    };
    static volatile void* kept = nullptr;
    std::mutex mutex;
    const std::vector<Case> cases = {
        {"malloc and free",
         [] {
             kept = std::malloc(16);
             std::free(const_cast<void*>(kept));
         },
         {1, 1, 0, 0}},
        {"calloc and realloc",
         [] {
             void* p = std::calloc(4, 4);
             kept = std::realloc(p, 64);
             std::free(const_cast<void*>(kept));
         },
         {2, 1, 0, 0}},
        {"new and delete", [] { delete new int(3); }, {1, 1, 0, 0}},
        {"array new", [] { delete[] new char[9]; }, {1, 1, 0, 0}},
        {"aligned new",
         [] {
             struct alignas(64) Line {
                 char bytes[64];
             };
             delete new Line();
         },
         {1, 1, 0, 0}},
        {"nothrow new", [] { delete new (std::nothrow) int(3); }, {1, 1, 0, 0}},
        {"a vector",
         [] {
             std::vector<std::uint8_t> bytes(100, 1);
             kept = bytes.data();
         },
         {1, 1, 0, 0}},
        {"a mutex", [&mutex] { std::lock_guard<std::mutex> lock(mutex); }, {0, 0, 1, 0}},
        {"a try of a mutex",
         [&mutex] {
             if (mutex.try_lock()) {
                 mutex.unlock();
             }
         },
         {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const RealTimeCounts before = CountsSoFar();
        c.run();
        CountOnThisThread(true);
        c.run();
        CountOnThisThread(false);
        c.run();
        const RealTimeCounts after = CountsSoFar();
        EXPECT_EQ(after.allocations - before.allocations, c.expected.allocations) << c.what;
        EXPECT_EQ(after.releases - before.releases, c.expected.releases) << c.what;
        EXPECT_EQ(after.locks - before.locks, c.expected.locks) << c.what;
    }
}

}  // namespace
