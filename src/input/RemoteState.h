// SPDX-License-Identifier: GPL-3.0-or-later
// Where the link to the infrared remote's server stands.
#pragma once

enum class RemoteState {
    Off,
    // An attempt is under way, the operator's or one of the retries.
    Connecting,
    Connected,
    // The operator's attempt failed (see RemoteLink::RefusedWhy).
    Refused,
    // The server went away; the next retry waits.
    Lost,
};
