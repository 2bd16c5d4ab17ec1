// SPDX-License-Identifier: GPL-3.0-or-later
// What every page shows, as the window shows it at one moment, taken from
// the recorder model, and the JSON text a page receives for it. The
// window's thread takes it; the server only passes the text on.
#pragma once

#include <array>
#include <string>

#include "midi/Recorder.h"
#include "model/RecorderModel.h"

struct RemoteSnapshot {
    // As the window's labels show it: "00:01:02.03".
    std::string timecode;
    // Empty until time code has carried one.
    std::string rate;
    // The time code stopped while the recorder moves: the window's
    // "NO TIME CODE".
    bool noTimecode = false;
    // The caption of the window's time code ("TIME CODE 25 FPS", "NO TIME
    // CODE"), and what a screen reader says of it: its name and the rate.
    std::string caption;
    std::string spokenName;
    std::string spokenRate;

    struct Lamps {
        bool rewind = false;
        bool stop = false;
        bool fastForward = false;
        bool play = false;
        bool record = false;
        bool allInput = false;
        bool autoInput = false;
        bool rehearse = false;
        bool operator==(const Lamps&) const = default;
    } lamps;
    TrackSet armed;
    // The configuration's caption; empty while none is chosen.
    std::string config;

    struct Memory {
        std::string time;
        std::string name;
        bool operator==(const Memory&) const = default;
    };
    std::array<Memory, RecorderModel::MemoryCount> memories;
    // The status bar's line for the links.
    std::string links;
    bool operator==(const RemoteSnapshot&) const = default;
};

// The model as the window shows it, at the position shown (RecorderModel::
// Shown). The links as the status bar's line tells them without the web
// remote's own part.
RemoteSnapshot SnapshotOf(const RecorderModel& model);

// One JSON object: {"timecode", "rate", "noTimecode", "caption",
// "spokenName", "spokenRate", "lamps": {...},
// "armed": "0101...", "config", "memories": [{"time", "name"}...], "links"};
// "armed" has one character per track, track 1 first.
std::string SnapshotJson(const RemoteSnapshot& snapshot);
