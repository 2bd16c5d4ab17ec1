// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/LocateMemories.h"

void LocateMemories::Capture(std::size_t row) {
    const TimecodePosition& p = timecode_.Position();
    memories_[row].SetTimecode(static_cast<Byte>(p.Hours), static_cast<Byte>(p.Minutes),
                               static_cast<Byte>(p.Seconds), static_cast<Byte>(p.Frames));
    capture_[row].SetDown(false);
    Changed();
}

void LocateMemories::OnCaptureRelease(std::size_t row) {
    if (doubleClickPressed_) {
        doubleClickPressed_ = false;
        capture_[row].SetDown(false);
    }
}

void LocateMemories::Locate(std::size_t row) {
    const TimecodeBytes at = memories_[row].GetTimecode();
    recorder_.Locate({at.Hours, at.Minutes, at.Seconds, at.Frames});
}

std::string LocateMemories::CleanName(std::string_view name) {
    std::string clean;
    std::size_t characters = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || (c == ' ' && clean.empty())) {
            continue;
        }
        // A UTF-8 character starts with any byte but a continuation byte.
        const bool starts = (byte & 0xC0) != 0x80;
        if (starts && ++characters > MaxNameLength) {
            break;
        }
        clean += c;
    }
    clean.erase(clean.find_last_not_of(' ') + 1);
    return clean;
}

void LocateMemories::SetName(std::size_t row, std::string_view name) {
    TimecodeSpinEdit& memory = memories_[row];
    Unnamed& unnamed = unnamed_[row];
    if (!unnamed.taken) {
        unnamed = {true, memory.ToolTip, memory.AccessibleName};
    }
    names_[row] = CleanName(name);
    const std::string& given = names_[row];
    memory.SetAccessibleName(given.empty() ? unnamed.accessibleName
                                           : unnamed.accessibleName + ", " + given);
    memory.SetToolTip(given.empty() ? unnamed.toolTip : given + ": " + unnamed.toolTip);
    Changed();
}

void LocateMemories::AskName(std::size_t row) {
    prompts_.AskText("Name the locate memory",
                     "Name of locate memory " + std::to_string(row + 1) + " (empty for none):",
                     names_[row], [this, row](const std::string& name) { SetName(row, name); });
}
