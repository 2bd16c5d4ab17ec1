// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's server lives in a module of its own, loaded the first time
// the remote is turned on, so that a run without the remote does not carry
// its code. The module exports one function of this type under
// WebServerModuleEntry; the server it makes belongs to the caller, and the
// module must stay loaded for as long as the program runs, as work it posted
// to the window's thread may still be waiting there. What the server made
// has to tell (OnCommand, OnCode, OnPairings) goes to the handlers of told,
// the caller's own face of it, whose handlers the window sets.
#pragma once

#include "eventloop/UiPoster.h"
#include "web/RandomSource.h"
#include "web/TokenHasher.h"
#include "web/WebServer.h"

using MakeWebServer = WebServer* (*)(UiPoster& poster, RandomSource& random, TokenHasher& hasher,
                                     WebServer& told);

inline constexpr const char* WebServerModuleEntry = "KestruneMakeWebServer";
