// SPDX-License-Identifier: GPL-3.0-or-later
// The platform pieces the window is built on. The program passes the real
// adapters, the tests pass fakes.
#pragma once

#include "controls/Prompter.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/TimerDriver.h"
#include "eventloop/UiPoster.h"
#include "input/SocketDriver.h"
#include "midi/MidiSystem.h"
#include "settings/SettingsFile.h"
#include "web/WebServer.h"

struct Platform {
    TimerFactory& timers;
    MidiSystem& midi;
    UiPoster& poster;
    SocketFactory& sockets;
    SettingsFile& settings;
    // Runs every handler that the platform starts.
    HandlerGuard& guard;
    Prompter& prompts;
    WebServer& web;
};
