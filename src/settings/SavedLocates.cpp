// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedLocates.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::string TimeMember(std::size_t row) {
    // Rows count from 0 and members from 1, so row 0 is Locate1 with the name in Locate1Name.
    return "Locate" + std::to_string(row + 1);
}

std::string NameMember(std::size_t row) {
    return TimeMember(row) + "Name";
}

int KeptTime(SettingsFile& file, std::size_t row) {
    const int time = file.ReadAs<std::int32_t>(TimeMember(row)).value_or(0);
    return std::clamp(time, 0, LargestLocateTime);
}

std::string KeptName(SettingsFile& file, std::size_t row) {
    // Cleaned in the same way on restoring and on comparing, so Save measures a name against what
    // Restore would give.
    return LocateMemories::CleanName(file.ReadAs<std::string>(NameMember(row)).value_or(""));
}

}  // namespace

SavedLocates::SavedLocates(LocateMemories& memories) : memories_(memories) {
    memories_.OnChange = [this] { Changed(); };
}

void SavedLocates::Restore(SettingsFile& file) {
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        memories_.SetTime(row, KeptTime(file, row));
        memories_.SetName(row, KeptName(file, row));
    }
}

void SavedLocates::Save(SettingsFile& file) {
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        const std::int32_t time = memories_.Time(row);
        // Only a time that differs from the file's reading is written. A missing member reads as
        // 0, so an unused memory adds nothing, and a stored -5 stays while the time is 0.
        if (time != KeptTime(file, row)) {
            file.Write(TimeMember(row), std::int32_t{time});
        }
        if (memories_.Name(row) != KeptName(file, row)) {
            file.Write(NameMember(row), memories_.Name(row));
        }
    }
}
