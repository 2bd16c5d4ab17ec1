// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a process on a JACK server that stops where it is
// (SIGSTOP) under its open ports: asked to end then (SIGTERM), it ends
// within the time an ending program is given, though every close of its
// clients waits for the server.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "FaultFixture.h"
#include "JackPeer.h"
#include "PrivateJackServer.h"

namespace {

using std::chrono::milliseconds;

// The time an ending program is given before it counts as hanging.
constexpr milliseconds ExitBound{2000};

class ProgramOnAStoppedServer : public FaultFixture {
  protected:
    void TearDown() override {
        peer.reset();
        jack.reset();
        FaultFixture::TearDown();
    }

    std::unique_ptr<PrivateJackServer> jack;
    std::unique_ptr<JackPeer> peer;
};

TEST_F(ProgramOnAStoppedServer, EndsWithinTheExitBound) {
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    WriteSettings(peer->InputName(), peer->OutputName(), 2);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("KESTRUNE_REPORT_FIRST_PAINT", "1", 1);
    const auto log = folder / "program.log";
    ChildProcess program({KESTRUNE_PROGRAM}, log.string());
    ASSERT_TRUE(peer->AwaitInputLink());
    ASSERT_TRUE(peer->AwaitOutputLink());
    // Painted: the program now takes SIGTERM as the operator's close.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FileText(log).find("first-paint ") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "not painted:\n" << FileText(log);
        std::this_thread::sleep_for(milliseconds(10));
    }

    jack->Suspend();
    program.Signal(SIGTERM);
    const bool endedInTime = program.AwaitEnd(ExitBound);
    jack->Resume();
    EXPECT_TRUE(endedInTime) << "still running " << ExitBound.count() << " ms after SIGTERM";
    ASSERT_TRUE(program.AwaitEnd(std::chrono::seconds(20)));
    EXPECT_EQ(program.Status(), 0) << FileText(log);
}

}  // namespace
