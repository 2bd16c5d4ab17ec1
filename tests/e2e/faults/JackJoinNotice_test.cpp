// SPDX-License-Identifier: GPL-3.0-or-later
// The changes the MIDI system reports as it joins a JACK server. On a
// server that was stopped (SIGSTOP) when the program started, the first
// listing gives up waiting for the join, and the change the join reports
// once the server goes on must find the server's ports, for no other change
// may come. On a server killed and started again, the system tells that the
// server went, and joins the new one by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "FaultFixture.h"
#include "JackPeer.h"
#include "PrivateJackServer.h"
#include "midi/adapters/linux/LinuxMidiSystem.h"

namespace {

// The first change reported, held on the reporting thread until released,
// as a window's thread may handle it before that thread goes on.
class HeldChange {
  public:
    void Report() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (reported_) {
            return;
        }
        reported_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
    }
    bool AwaitReport() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return reported_; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reported_ = false;
    bool released_ = false;
};

class TheChangeAJoinReports : public FaultFixture {
  protected:
    void SetUp() override {
        FaultFixture::SetUp();
        jack = std::make_unique<PrivateJackServer>(folder);
        peer = std::make_unique<JackPeer>();
    }
    void TearDown() override {
        jack->Resume();
        peer.reset();
        jack.reset();
        FaultFixture::TearDown();
    }

    std::unique_ptr<PrivateJackServer> jack;
    std::unique_ptr<JackPeer> peer;
};

TEST_F(TheChangeAJoinReports, FindsTheServersPorts) {
    jack->Suspend();
    LinuxMidiSystem midi("kestrune-join");
    ASSERT_TRUE(midi.OutputNames().empty()) << "the join on the stopped server ended";
    HeldChange change;
    midi.WatchDevices([&] { change.Report(); });

    jack->Resume();
    ASSERT_TRUE(change.AwaitReport()) << "the join reported no change";
    const std::vector<std::string> names = midi.OutputNames();
    change.Release();
    EXPECT_NE(std::find(names.begin(), names.end(), peer->InputName()), names.end())
        << "the change came before the join's result";
    midi.WatchDevices(nullptr);
}

TEST_F(TheChangeAJoinReports, TellTheServerGoneAndJoinedAgainWithNobodyAsking) {
    LinuxMidiSystem midi("kestrune-join");
    ASSERT_FALSE(midi.OutputNames().empty());
    EXPECT_EQ(midi.Server(), MidiSystem::ServerLink::Joined);
    std::atomic<int> changes{0};
    midi.WatchDevices([&] { ++changes; });

    peer.reset();
    jack->Kill();
    EXPECT_TRUE(RunUntil([&] { return midi.Server() == MidiSystem::ServerLink::Gone; }));
    const int beforeStart = changes.load();
    EXPECT_GT(beforeStart, 0);

    jack->Start();
    peer = std::make_unique<JackPeer>();
    EXPECT_TRUE(RunUntil([&] { return midi.Server() == MidiSystem::ServerLink::Joined; }));
    EXPECT_TRUE(RunUntil([&] { return changes.load() > beforeStart; }));
    const std::vector<std::string> names = midi.OutputNames();
    EXPECT_NE(std::find(names.begin(), names.end(), peer->InputName()), names.end());
    midi.WatchDevices(nullptr);
}

}  // namespace
