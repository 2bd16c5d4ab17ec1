// SPDX-License-Identifier: GPL-3.0-or-later
// Where the web remote reads what every page shows: the window's state at
// the moment it is asked.
#pragma once

#include "web/RemoteSnapshot.h"

class SnapshotSource {
  public:
    virtual ~SnapshotSource() = default;
    virtual RemoteSnapshot Snapshot() const = 0;
};
