// SPDX-License-Identifier: GPL-3.0-or-later
// The window's state as the web remote's pages show it, read from the
// controls: the time code as its labels show it, the lamps, the armed
// tracks, the configuration, the memories with their names, and the status
// bar's line for the links without the pairing code.
#pragma once

#include "app/LinkMonitor.h"
#include "app/WindowControls.h"
#include "transport/LocateMemories.h"
#include "transport/TimecodeWatch.h"
#include "web/SnapshotSource.h"

class WindowSnapshot final : public SnapshotSource {
  public:
    WindowSnapshot(const WindowControls& controls, const TimecodeWatch& timecodeWatch,
                   const LocateMemories& locates, const LinkMonitor& links)
        : controls_(controls), timecodeWatch_(timecodeWatch), locates_(locates), links_(links) {}

    RemoteSnapshot Snapshot() const override;

  private:
    const WindowControls& controls_;
    const TimecodeWatch& timecodeWatch_;
    const LocateMemories& locates_;
    const LinkMonitor& links_;
};
