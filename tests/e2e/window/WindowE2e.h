// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real window (see ProgramWindow) on the private JACK server
// against the peer.
#pragma once

#include <string>

#include "JackPeer.h"
#include "ProgramWindow.h"

class WindowE2e : public ProgramWindow {
  protected:
    // Starts the window on a settings file naming the peer's ports, and
    // waits until both ports are open and linked to the peer. Fatal
    // failures: call it in ASSERT_NO_FATAL_FAILURE.
    void StartOnPeer();

    // Waits until the peer has received at least count messages.
    bool AwaitReceived(std::size_t count);

    JackPeer peer;
};
