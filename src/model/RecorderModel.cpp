// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecorderModel.h"

#include <algorithm>

// Keeps the recorder's state and tells the listeners which parts of it changed. Most setters
// compare first and return silently when nothing is new; otherwise they store the value and then
// call Tell, so a listener that reads the model finds the new state. Echoes from the recorder are
// translated into lamps and modes. Quarter frames build each time field in position_ in two steps,
// and shown_ takes it over when the second one arrives.
bool RecorderModel::Moving() const {
    return Lit(Lamp::Rewind) || Lit(Lamp::FastForward) || Lit(Lamp::Play) || Lit(Lamp::Record);
}

void RecorderModel::SetLamp(Lamp lamp, bool lit) {
    if (lamps_[Index(lamp)] == lit) {
        return;
    }
    lamps_[Index(lamp)] = lit;
    Tell(LampsChanged);
}

void RecorderModel::ToggleLamp(Lamp lamp) {
    SetLamp(lamp, !Lit(lamp));
}

// Puts all lamps out with a single call to the listeners, and with none if they are out already.
void RecorderModel::ReleaseLamps() {
    if (std::none_of(lamps_.begin(), lamps_.end(), [](bool lit) { return lit; })) {
        return;
    }
    lamps_ = {};
    Tell(LampsChanged);
}

// Builds the whole set of lamps anew, so an echo also puts out the lamps it does not name. Stop
// and Pause leave the set empty, which means that the Stop lamp goes out as well.
void RecorderModel::ShowTransportEcho(MmcCommand command) {
    std::array<bool, 5> lit{};
    switch (command) {
        case MmcCommand::Stop:
        case MmcCommand::Pause:
            break;
        case MmcCommand::Play:
        case MmcCommand::DeferredPlay:
        // Leaving record lights Play alone: the tape rolls on.
        case MmcCommand::RecordExit:
            lit[Index(Lamp::Play)] = true;
            break;
        case MmcCommand::FastForward:
            lit[Index(Lamp::FastForward)] = true;
            break;
        case MmcCommand::Rewind:
            lit[Index(Lamp::Rewind)] = true;
            break;
        case MmcCommand::RecordStrobe:
            lit[Index(Lamp::Record)] = true;
            lit[Index(Lamp::Play)] = true;
            break;
        // Must return and not break, as the empty set below would put out every lamp.
        default:
            // RECORD PAUSE, EJECT, LOCATE and the rest change nothing.
            return;
    }
    if (lit != lamps_) {
        lamps_ = lit;
        Tell(LampsChanged);
    }
}

void RecorderModel::SetArmed(const TrackSet& armed) {
    if (armed == armed_) {
        return;
    }
    armed_ = armed;
    Tell(TracksChanged);
}

void RecorderModel::ToggleTrack(std::size_t slot) {
    // A flip always changes the set, so there is nothing to compare before telling.
    armed_.flip(slot);
    Tell(TracksChanged);
}

void RecorderModel::SetMode(RecordMode mode, bool lit) {
    if (modes_[Index(mode)] == lit) {
        return;
    }
    modes_[Index(mode)] = lit;
    Tell(ModesChanged);
}

void RecorderModel::ToggleMode(RecordMode mode) {
    SetMode(mode, !ModeLit(mode));
}

// Each field drives one mode, and any value other than the one compared with puts that mode's lamp
// out.
void RecorderModel::ShowSettingEcho(MmcField field, Byte value) {
    switch (field) {
        case MmcField::RecordMode:
            SetMode(RecordMode::Rehearse, value == RecordModeRehearse);
            break;
        case MmcField::GlobalMonitor:
            SetMode(RecordMode::AllInput, value == MonitorOn);
            break;
        case MmcField::RecordMonitor:
            SetMode(RecordMode::AutoInput, value == MonitorOn);
            break;
        // The armed tracks are not changed by this echo.
        case MmcField::TrackRecordReady:
            break;
    }
}

void RecorderModel::SetPosition(const TimecodePosition& position) {
    position_ = position;
    // Both copies are set, so a field shows this value until quarter frames complete a new one.
    shown_ = position;
    Tell(PositionChanged);
}

void RecorderModel::ApplyQuarterFrame(Byte data) {
    // The high half of the byte is the piece number, the low half its value. Seconds of 37 come as
    // 0x25 and 0x32: piece 2 sets 5, piece 3 adds 2 * 16.
    const int piece = data >> 4;
    const Byte nibble = data & 0x0F;
    const int high = nibble * 16;
    TimecodePosition& p = position_;
    switch (piece) {
        case 0:
            // A low piece overwrites the field and tells nobody; shown_ keeps the former value
            // until the high piece follows. The low piece has to come first, since the high one
            // adds to it.
            p.Frames = static_cast<std::int8_t>(nibble);
            break;
        case 1:
            p.Frames = AddWrapped(p.Frames, high);
            shown_.Frames = p.Frames;
            Tell(FramesChanged);
            break;
        case 2:
            p.Seconds = static_cast<std::int8_t>(nibble);
            break;
        case 3:
            p.Seconds = AddWrapped(p.Seconds, high);
            shown_.Seconds = p.Seconds;
            Tell(SecondsChanged);
            break;
        case 4:
            p.Minutes = static_cast<std::int8_t>(nibble);
            break;
        case 5:
            p.Minutes = AddWrapped(p.Minutes, high);
            shown_.Minutes = p.Minutes;
            Tell(MinutesChanged);
            break;
        case 6:
            p.Hours = static_cast<std::int8_t>(nibble);
            break;
        case 7:
            // In MIDI time code this last piece carries the frame rate beside the top bit of the
            // hours, hence the mask. The mask works on the unsigned byte, before the value becomes
            // signed again.
            p.Hours =
                static_cast<std::int8_t>(static_cast<Byte>(AddWrapped(p.Hours, high)) & HoursMask);
            shown_.Hours = p.Hours;
            Tell(HoursChanged);
            break;
        default:
            break;
    }
}

void RecorderModel::SetRate(FrameRate rate) {
    // While no rate is known the optional is empty and equals no rate, so the first one is told.
    if (rate_ == rate) {
        return;
    }
    rate_ = rate;
    Tell(HealthChanged);
}

void RecorderModel::SetSilent(bool silent) {
    if (silent_ == silent) {
        return;
    }
    silent_ = silent;
    Tell(HealthChanged);
}

void RecorderModel::SetMemoryTime(std::size_t row, std::int32_t milliseconds) {
    if (memories_[row].milliseconds == milliseconds) {
        return;
    }
    memories_[row].milliseconds = milliseconds;
    Tell(MemoriesChanged);
}

void RecorderModel::SetMemoryName(std::size_t row, std::string_view name) {
    if (memories_[row].name == name) {
        return;
    }
    memories_[row].name = name;
    Tell(MemoriesChanged);
}

void RecorderModel::SetConfiguration(int index) {
    // Any index outside 0 to 2 becomes -1, before the comparison: 3 followed by 7 tells at most
    // once.
    const int chosen = index >= 0 && index < static_cast<int>(ConfigurationCount) ? index : -1;
    if (chosen == configuration_) {
        return;
    }
    configuration_ = chosen;
    Tell(ConfigurationChanged);
}

void RecorderModel::SetLinks(const LinkStatus& links) {
    if (links == links_) {
        return;
    }
    links_ = links;
    Tell(LinksChanged);
}

// Runs the listeners within the caller's own call. A listener must not add another one from here,
// because a growing vector would invalidate the loop.
void RecorderModel::Tell(ChangeMask changed) {
    for (const Listener& listener : listeners_) {
        listener(changed);
    }
}
