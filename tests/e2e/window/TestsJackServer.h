// SPDX-License-Identifier: GPL-3.0-or-later
// The JACK server of the running window end-to-end test, started for it
// alone (see window_e2e_main.cpp); JACK_DEFAULT_SERVER names it.
#pragma once

#include "PrivateJackServer.h"

PrivateJackServer& TheTestsJackServer();
