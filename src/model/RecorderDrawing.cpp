// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecorderDrawing.h"

#include "recording/MachineConfig.h"
#include "transport/TimecodeWatch.h"

namespace {

// The time's colour while no time code comes.
constexpr Rgb DimmedText = 0x808080;
constexpr std::size_t TracksPerGroup = 8;

// A caption without the spaces that pad it inside its frame.
std::string Trimmed(const std::string& caption) {
    const auto first = caption.find_first_not_of(' ');
    // A caption of spaces alone has no first character, and substr would throw on npos. " HD 1-8 "
    // has its first at 1 and its last at 6, so 6 characters remain: "HD 1-8".
    return first == std::string::npos
               ? std::string()
               : caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

}  // namespace

RecorderDrawing::RecorderDrawing(const DrawnControls& controls, RecorderModel& model)
    : controls_(controls), model_(model) {
    // The counter is wider than a byte so that the loop can end at 256. Bytes 128 to 255 become
    // the fields -128 to -1, so the text of -1 lies at index 255; Draw casts back to unsigned to
    // find it.
    for (std::size_t byte = 0; byte < fieldTexts_.size(); ++byte) {
        fieldTexts_[byte] = FieldText(static_cast<std::int8_t>(byte));
    }
    // Comes last, when the texts are made. The listener keeps a pointer to this object and the
    // model offers no way to take it off, so the drawing must last as long as the model tells
    // changes.
    model.Listen([this](ChangeMask changed) { Draw(changed); });
}

// The mask may name several parts at once, so each is tested on its own. LinksChanged draws
// nothing here.
void RecorderDrawing::Draw(ChangeMask changed) {
    if ((changed & LampsChanged) != 0) {
        for (std::size_t lamp = 0; lamp < controls_.lamps.size(); ++lamp) {
            controls_.lamps[lamp]->SetDown(model_.Lit(static_cast<Lamp>(lamp)));
        }
    }
    if ((changed & TracksChanged) != 0) {
        for (std::size_t slot = 0; slot < controls_.tracks.size(); ++slot) {
            controls_.tracks[slot].SetDown(model_.Armed()[slot]);
        }
    }
    if ((changed & ModesChanged) != 0) {
        for (std::size_t mode = 0; mode < controls_.modes.size(); ++mode) {
            controls_.modes[mode]->SetDown(model_.ModeLit(static_cast<RecordMode>(mode)));
        }
    }
    // Shown and not Position: while quarter frames come in, Position can hold a field with only
    // its low half, which a redraw of all fields would put on the window.
    const TimecodePosition& p = model_.Shown();
    // In the order of controls_.time, since the same index picks the label.
    const std::array<std::pair<Change, std::int8_t>, 4> fields{{{HoursChanged, p.Hours},
                                                                {MinutesChanged, p.Minutes},
                                                                {SecondsChanged, p.Seconds},
                                                                {FramesChanged, p.Frames}}};
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if ((changed & fields[field].first) != 0) {
            controls_.time[field]->SetCaption(
                fieldTexts_[static_cast<std::uint8_t>(fields[field].second)]);
        }
    }
    if ((changed & HealthChanged) != 0) {
        DrawHealth();
    }
    if ((changed & MemoriesChanged) != 0) {
        DrawMemories();
    }
    if ((changed & ConfigurationChanged) != 0) {
        DrawConfiguration();
    }
}

void RecorderDrawing::DrawHealth() {
    GroupBox& group = controls_.timecodeGroup;
    const bool silent = model_.Silent();
    const auto rate = model_.Rate();
    group.AccessibleName = TimecodeSpokenName(silent);
    group.AccessibleDescription = rate ? SpokenRate(*rate) : "";
    group.SetCaption(TimecodeCaption(rate, silent));
    // The group may hold other controls too; only its labels take the colour.
    for (Control* child : group.Children()) {
        if (auto* label = dynamic_cast<Label*>(child)) {
            label->SetFontColor(silent ? DimmedText : ColorWindowText);
        }
    }
}

// The mask does not say which memory changed, so all rows are gone through, and each step must do
// no harm to a row that stayed the same.
void RecorderDrawing::DrawMemories() {
    for (std::size_t row = 0; row < controls_.memories.size(); ++row) {
        TimecodeSpinEdit& memory = controls_.memories[row];
        const LocateMemory& kept = model_.Memory(row);
        // A change of name alone also comes here; the edit's value is then left untouched.
        if (memory.Value() != kept.milliseconds) {
            memory.SetValueProperty(kept.milliseconds);
        }
        memory.SetTitle(kept.name);
        Unnamed& unnamed = unnamed_[row];
        // A row that never had a name keeps the layout's texts. They are copied before the first
        // name is put in, as they would otherwise carry that name into every later one.
        if (!unnamed.taken) {
            if (kept.name.empty()) {
                continue;
            }
            unnamed = {true, memory.ToolTip, memory.AccessibleName};
        }
        // Always built from the kept texts, so names replace each other and do not pile up. With
        // "Memory 1" from the layout, the name "Verse" gives "Memory 1, Verse", and an empty name
        // brings back "Memory 1".
        memory.SetAccessibleName(kept.name.empty() ? unnamed.accessibleName
                                                   : unnamed.accessibleName + ", " + kept.name);
        memory.SetToolTip(kept.name.empty() ? unnamed.toolTip : kept.name + ": " + unnamed.toolTip);
    }
}

// With no configuration chosen the captions and track names stay as they were, while the choice
// and the status bar still follow.
void RecorderDrawing::DrawConfiguration() {
    const int configuration = model_.Configuration();
    controls_.configChoice.SetCurrentIndex(configuration);
    const MachineSetup* setup = SetupOf(configuration);
    if (setup != nullptr) {
        for (std::size_t group = 0; group < controls_.machines.size(); ++group) {
            controls_.machines[group].SetCaption(setup->groupCaptions[group]);
        }
        for (std::size_t slot = 0; slot < controls_.tracks.size(); ++slot) {
            // The first group's numbers never change.
            const std::size_t number =
                slot >= TracksPerGroup && setup->numberedPerMachine ? slot % TracksPerGroup : slot;
            // Slot 8 reads "1" when numbered per machine (8 % 8 + 1) and "9" otherwise; slot 23
            // reads "8" or "24".
            const std::string caption = std::to_string(number + 1);
            SpeedButton& track = controls_.tracks[slot];
            if (slot >= TracksPerGroup) {
                track.SetCaption(caption);
            }
            // A screen reader names a track as the operator reads it: its
            // group, then the number on the button.
            track.SetAccessibleName(Trimmed(setup->groupCaptions[slot / TracksPerGroup]) +
                                    ", track " + caption);
        }
    }
    // Outside the test above, so that an earlier configuration's caution goes when none is chosen.
    controls_.statusBar.SetSimpleText(setup != nullptr ? setup->status : "");
}
