// SPDX-License-Identifier: GPL-3.0-or-later
// What the program knows of the recorder, in one place: the transport
// lamps, the armed tracks, the record modes, the position with its rate and
// health, the seven locate memories with their names, the configuration and
// the links. Every surface reads it; it changes only through the operations
// below, each of which tells the listeners which parts changed, so that a
// quarter frame costs one field's mask and no text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uncopyable.h"
#include "midi/FrameRate.h"
#include "midi/MmcProtocol.h"
#include "midi/Recorder.h"
#include "model/LinkStatus.h"
#include "transport/Position.h"

// The lamps of the transport: the recorder's motion as the operator sees
// it, a press's own turn-over included (a held PLAY is lit until its verb or
// an echo sets it).
enum class Lamp : std::uint8_t { Rewind, Stop, FastForward, Play, Record };

// Which parts an operation changed; listeners get the union.
enum Change : std::uint32_t {
    LampsChanged = 1U << 0,
    TracksChanged = 1U << 1,
    ModesChanged = 1U << 2,
    HoursChanged = 1U << 3,
    MinutesChanged = 1U << 4,
    SecondsChanged = 1U << 5,
    FramesChanged = 1U << 6,
    HealthChanged = 1U << 7,
    MemoriesChanged = 1U << 8,
    ConfigurationChanged = 1U << 9,
    LinksChanged = 1U << 10,
    PositionChanged = HoursChanged | MinutesChanged | SecondsChanged | FramesChanged,
};
using ChangeMask = std::uint32_t;

struct LocateMemory {
    // As the memory's edit keeps it: one frame counts as 34 ms.
    std::int32_t milliseconds = 0;
    // Empty for none.
    std::string name;
    bool operator==(const LocateMemory&) const = default;
};

class RecorderModel : public Uncopyable {
  public:
    static constexpr std::size_t TrackCount = 24;
    static constexpr std::size_t MemoryCount = 7;
    static constexpr std::size_t ConfigurationCount = 3;

    using Listener = std::function<void(ChangeMask changed)>;
    // Listeners run in the order they were added, after the change.
    void Listen(Listener listener) { listeners_.push_back(std::move(listener)); }

    bool Lit(Lamp lamp) const { return lamps_[Index(lamp)]; }
    // RW, FF, PLAY or REC lit: the recorder is taken to be moving.
    bool Moving() const;
    void SetLamp(Lamp lamp, bool lit);
    void ToggleLamp(Lamp lamp);
    // RW, STOP, FF, PLAY and REC up.
    void ReleaseLamps();
    // Lights the lamps for a command the recorder echoed.
    void ShowTransportEcho(MmcCommand command);

    // Track 1 in slot 0.
    const TrackSet& Armed() const { return armed_; }
    void SetArmed(const TrackSet& armed);
    void ToggleTrack(std::size_t slot);

    bool ModeLit(RecordMode mode) const { return modes_[Index(mode)]; }
    void SetMode(RecordMode mode, bool lit);
    void ToggleMode(RecordMode mode);
    // The recorder wrote one of the record mode fields.
    void ShowSettingEcho(MmcField field, Byte value);

    const TimecodePosition& Position() const { return position_; }
    // The position as its fields were last told: a field the quarter frames
    // are still building keeps its whole value here, as the window shows it.
    const TimecodePosition& Shown() const { return shown_; }
    // All four fields, told as changed.
    void SetPosition(const TimecodePosition& position);
    // One quarter frame: its nibble goes into its field, and the field is
    // told once its second piece completes it. A data byte of 80 or more
    // changes nothing.
    void ApplyQuarterFrame(Byte data);

    // The rate the time code carries, while known.
    std::optional<FrameRate> Rate() const { return rate_; }
    // The time code stopped while a lamp says the recorder moves.
    bool Silent() const { return silent_; }
    void SetRate(FrameRate rate);
    void SetSilent(bool silent);

    const LocateMemory& Memory(std::size_t row) const { return memories_[row]; }
    void SetMemoryTime(std::size_t row, std::int32_t milliseconds);
    void SetMemoryName(std::size_t row, std::string_view name);

    // The configuration's index: 0 "HD24", 1 "24 TRACK HD", 2 "ADAT"; -1 for
    // none.
    int Configuration() const { return configuration_; }
    void SetConfiguration(int index);

    const LinkStatus& Links() const { return links_; }
    void SetLinks(const LinkStatus& links);

  private:
    static std::size_t Index(Lamp lamp) { return static_cast<std::size_t>(lamp); }
    static std::size_t Index(RecordMode mode) { return static_cast<std::size_t>(mode); }
    void Tell(ChangeMask changed);

    std::array<bool, 5> lamps_{};
    TrackSet armed_;
    std::array<bool, 3> modes_{};
    TimecodePosition position_;
    TimecodePosition shown_;
    std::optional<FrameRate> rate_;
    bool silent_ = false;
    std::array<LocateMemory, MemoryCount> memories_;
    int configuration_ = -1;
    LinkStatus links_;
    std::vector<Listener> listeners_;
};
