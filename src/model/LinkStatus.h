// SPDX-License-Identifier: GPL-3.0-or-later
// The state of each of the program's links (the two MIDI ports, the sound
// server they come through, the remote, the web remote and the settings
// file) and the words
// the window shows for it: a short line for the status bar, and the whole
// story, with what the operator can do, for its tool tip.
#pragma once

#include <string>

#include "input/RemoteState.h"
#include "settings/SettingsFile.h"
#include "web/WebStatus.h"

struct PortStatus {
    enum class Link {
        NotChosen,
        Open,
        // The wanted device is not there; the port opens when it comes.
        Absent,
        // The wanted device is there but did not open.
        CannotOpen,
        NoMidiSystem,
    };
    Link link = Link::NotChosen;
    // The device open or wanted.
    std::string device;
    // For NoMidiSystem: why, and what to do.
    std::string why;
    bool operator==(const PortStatus&) const = default;
};

// The sound server the ports come through. Back: joined again after it had
// gone, for a little while.
enum class ServerStatus { None, Joined, Gone, Back };

struct LinkStatus {
    PortStatus output;
    PortStatus input;
    ServerStatus server = ServerStatus::None;
    RemoteState remote = RemoteState::Off;
    // For Refused: why.
    std::string remoteWhy;
    SettingsTrouble settings;
    // Why the last save of a change failed; empty when it did not.
    std::string unsaved;
    // Why this start could make no claim on its settings file; empty when
    // it holds one.
    std::string unclaimed;
    WebStatus web;
    // The last press sent nothing, as no MIDI OUT is open.
    bool nothingSent = false;
    bool operator==(const LinkStatus&) const = default;
};

struct LinkWords {
    // One line, the most pressing first.
    std::string brief;
    // One line per link.
    std::string full;
};

// Every link but the web remote in the brief line, which has a part of its
// own in the status bar; every link in the full story.
LinkWords DescribeLinks(const LinkStatus& status);
// The web remote's part: "Web: " and the code to pair with while on;
// nothing while off.
LinkWords DescribeWeb(const WebStatus& web);
