// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedSettings.h"

void SavedSettings::Keep(SettingsMembers& members) {
    members_.push_back(&members);
    members.OnChange = [this] {
        // What the restore sets is what the file holds already.
        if (!restoring_ && OnChange) {
            OnChange();
        }
    };
}

void SavedSettings::Restore() {
    struct Restoring {
        bool& flag;
        explicit Restoring(bool& flag) : flag(flag) { flag = true; }
        ~Restoring() { flag = false; }
        Restoring(const Restoring&) = delete;
        Restoring& operator=(const Restoring&) = delete;
    } restoring(restoring_);
    file_.Load();
    for (SettingsMembers* members : members_) {
        members->Restore(file_);
    }
}

void SavedSettings::Save() {
    try {
        for (SettingsMembers* members : members_) {
            members->Save(file_);
        }
    } catch (const SettingsError&) {
        // A save that fails half-way stores none of its values.
        file_.Discard();
        throw;
    }
    // The values reach the file here, together.
    file_.Commit();
}
