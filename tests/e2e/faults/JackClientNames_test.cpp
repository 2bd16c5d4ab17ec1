// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a patchbay sees it on JACK, over two runs on the same
// saved ports: one client "Kestrune" with the ports "MidiIn" and "MidiOut",
// linked with the recorder's ports, the same on both runs, so that the
// links a patchbay keeps for the program hold.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "FaultFixture.h"
#include "JackClientWatch.h"
#include "JackPeer.h"
#include "PrivateJackServer.h"

namespace {

using Names = std::vector<std::string>;

class TheProgramsJackClient : public FaultFixture {
  protected:
    void TearDown() override {
        peer.reset();
        jack.reset();
        FaultFixture::TearDown();
    }

    std::unique_ptr<PrivateJackServer> jack;
    std::unique_ptr<JackPeer> peer;
};

TEST_F(TheProgramsJackClient, KeepsItsNameAndPortsFromRunToRun) {
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    JackClientWatch watch;
    ASSERT_TRUE(watch.Ready());
    WriteSettings(peer->InputName(), peer->OutputName(), 2);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("KESTRUNE_REPORT_FIRST_PAINT", "1", 1);
    const std::string expected =
        "Kestrune:MidiIn\n  <- kestrune-peer:out\nKestrune:MidiOut\n  -> kestrune-peer:in\n";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto log = folder / ("program-" + std::to_string(run) + ".log");
        ChildProcess program({KESTRUNE_PROGRAM}, log.string());
        ASSERT_TRUE(peer->AwaitInputLink()) << FileText(log);
        ASSERT_TRUE(peer->AwaitOutputLink()) << FileText(log);
        EXPECT_EQ(watch.Ports({"kestrune-peer", "system"}), expected);
        // Painted: the program now takes SIGTERM as the operator's close.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (FileText(log).find("first-paint ") == std::string::npos) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "not painted:\n"
                                                                << FileText(log);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        program.Terminate();
        EXPECT_EQ(program.Status(), 0) << FileText(log);
        EXPECT_EQ(watch.Joined(), Names{"Kestrune"}) << "the program's clients";
    }
}

}  // namespace
