// SPDX-License-Identifier: GPL-3.0-or-later
// The fault fixture with the window's ports open on a private JACK server,
// on a peer that stands for the recorder.
#pragma once

#include <memory>

#include "FaultFixture.h"
#include "JackPeer.h"
#include "PrivateJackServer.h"

class JackWindowFixture : public FaultFixture {
  protected:
    // Starts the server and the peer, saves the peer's ports with the
    // configuration and starts the window on them.
    void StartOnPeer(int config);
    void TearDown() override;

    // A click on PLAY reaches the peer, and a full frame from the peer
    // reaches the time labels.
    ::testing::AssertionResult PortsCarry();
    // How many DEFERRED PLAY messages the peer has received.
    std::size_t PlaysReceived();
    // No error box so far; closing the window saves the peer's ports and
    // the configuration.
    void ExpectNothingLost(int config);

    std::unique_ptr<PrivateJackServer> jack;
    std::unique_ptr<JackPeer> peer;
};
