// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SaveScheduler.h"

SaveScheduler::SaveScheduler(SavedSettings& saved, TimerFactory& timers, HandlerGuard& guard)
    : saved_(saved), delay_("SettingsSave", timers, guard) {
    delay_.SetInterval(SaveDelay);
    delay_.OnTimeout = [this] { SaveWaiting(); };
}

void SaveScheduler::Changed() {
    // The delay counts from the first unsaved change, so a later change must not push the save
    // back.
    delay_.SetEnabled(true);
}

void SaveScheduler::SaveNow() {
    // Stopped before saving, so that the waiting save does not follow even when this one throws.
    delay_.SetEnabled(false);
    saved_.Save();
}

void SaveScheduler::SaveWaiting() {
    delay_.SetEnabled(false);
    std::string failure;
    try {
        saved_.Save();
    } catch (const SettingsError& e) {
        failure = e.what();
    }
    if (OnSaved) {
        OnSaved(failure);
    }
}
