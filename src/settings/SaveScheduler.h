// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the settings when they change, so that a program killed keeps
// what it showed: the changes of SaveDelay from the first one go to the
// file in one save, which writes nothing when the file holds them already.
// A save that fails is told through OnSaved, not in an error box that
// would come back at every change; the next change tries again, and so does
// the save at the end, which throws as it always did.
#pragma once

#include <functional>
#include <string>

#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/TimerDriver.h"
#include "settings/SavedSettings.h"

class SaveScheduler {
  public:
    static constexpr int SaveDelay = 500;  // milliseconds

    SaveScheduler(SavedSettings& saved, TimerFactory& timers, HandlerGuard& guard);

    // A kept value changed: saves SaveDelay after the first change not yet
    // saved.
    void Changed();
    // Saves now, in place of a save that waits; throws SettingsError when
    // the file cannot be written.
    void SaveNow();

    // After each save on change: empty when it was saved, otherwise why not.
    std::function<void(const std::string& failure)> OnSaved;

  private:
    void SaveWaiting();

    SavedSettings& saved_;
    Timer delay_;
};
