// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/LocateMemories.h"

// Hands edits of the memories to the recorder model and passes the model's notices on, while the
// times and names themselves stay in the model. SetName and AskName both end in CleanName, so
// typed and given names obey the same limits. The model's listener captures this, so the object
// must stay in place while the model can still notify.
LocateMemories::LocateMemories(RecorderModel& model, Prompter& prompts)
    : model_(model), prompts_(prompts) {
    model_.Listen([this](ChangeMask changed) {
        if ((changed & MemoriesChanged) != 0 && OnChange) {
            OnChange();
        }
    });
}

void LocateMemories::SetTime(std::size_t row, std::int32_t milliseconds) {
    model_.SetMemoryTime(row, milliseconds < 0 ? 0 : milliseconds);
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
        // Character 33 stops the loop before its first byte is added, so the cut never splits a
        // UTF-8 character.
        if (starts && ++characters > MaxNameLength) {
            break;
        }
        clean += c;
    }
    // Trimming after the cut also removes spaces the cut left at the end. For an empty text npos +
    // 1 wraps to 0, and nothing is erased.
    clean.erase(clean.find_last_not_of(' ') + 1);
    return clean;
}

void LocateMemories::SetName(std::size_t row, std::string_view name) {
    model_.SetMemoryName(row, CleanName(name));
}

void LocateMemories::AskName(std::size_t row) {
    prompts_.AskText("Name the locate memory",
                     "Name of locate memory " + std::to_string(row + 1) + " (empty for none):",
                     Name(row), [this, row](const std::string& name) { SetName(row, name); });
}
