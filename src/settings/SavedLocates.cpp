// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedLocates.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::string TimeMember(std::size_t row) {
    return "Locate" + std::to_string(row + 1);
}

std::string NameMember(std::size_t row) {
    return TimeMember(row) + "Name";
}

}  // namespace

void SavedLocates::Restore(SettingsFile& file) {
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        TimecodeSpinEdit& memory = memories_.Memory(row);
        const int time = IntegerMember(file, TimeMember(row)).value_or(0);
        memory.SetValueProperty(std::clamp(time, 0, LocateMemories::LargestTime));
        restoredTimes_[row] = memory.Value();
        memories_.SetName(row, StringMember(file, NameMember(row)).value_or(""));
        restoredNames_[row] = memories_.Name(row);
    }
}

void SavedLocates::Save(SettingsFile& file) {
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        const int time = memories_.Memory(row).Value();
        if (time != restoredTimes_[row]) {
            file.Write(TimeMember(row), std::int32_t{time});
        }
        if (memories_.Name(row) != restoredNames_[row]) {
            file.Write(NameMember(row), memories_.Name(row));
        }
    }
}
