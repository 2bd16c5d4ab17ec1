// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the window, in named groups, in the order of the window's
// control tree: a group's container comes before what it holds. The
// surface only holds the controls; the recorder model's drawing and
// WindowController's bindings give them meaning, and Layout.cpp places them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/PortSelectors.h"
#include "controls/CaptionedControl.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/RadioGroup.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "controls/StatusPanel.h"
#include "midi/PortBinding.h"
#include "transport/TimecodeSpinEdit.h"

namespace surface {

// Controls of one kind in a row, named prefix1, prefix2, ...; control i
// (from 0) is a child of parents[i / perParent].
template <class Kind, std::size_t Count, std::size_t Parents, std::size_t... I>
std::array<Kind, Count> Row(const char* prefix, const std::array<Control*, Parents>& parents,
                            std::size_t perParent, std::index_sequence<I...>) {
    return {Kind(prefix + std::to_string(I + 1), parents[I / perParent])...};
}

template <class Kind, std::size_t Count>
std::array<Kind, Count> Row(const char* prefix, Control& parent) {
    return Row<Kind, Count, 1>(prefix, {&parent}, Count, std::make_index_sequence<Count>{});
}

}  // namespace surface

struct WindowControls {
    WindowControls(PortBinding& output, PortBinding& input) : ports(window, output, input) {}

    // The window itself: its caption is the title.
    CaptionedControl window{"MainWindow", nullptr};

    struct Transport {
        explicit Transport(Control& parent) : panel("TransportPanel", &parent) {}
        Panel panel;
        SpeedButton rewind{"RW", &panel};
        SpeedButton stop{"STOP", &panel};
        SpeedButton fastForward{"FF", &panel};
        SpeedButton play{"PLAY", &panel};
        SpeedButton record{"REC", &panel};
        SpeedButton eject{"EJCT", &panel};
    } transport{window};

    struct Ports {
        Ports(Control& parent, PortBinding& outputBinding, PortBinding& inputBinding)
            : panel("PortPanel", &parent),
              input("InputPortSelector", &panel, inputBinding),
              output("OutputPortSelector", &panel, outputBinding) {}
        Panel panel;
        Label inputLabel{"InputPortLabel", &panel};
        Label outputLabel{"OutputPortLabel", &panel};
        PortSelector input;
        PortSelector output;
    } ports;

    // Everything below the transport and port rows.
    Panel mainPanel{"MainPanel", &window};

    struct Tracks {
        explicit Tracks(Control& parent)
            : machines(surface::Row<GroupBox, 3>("Machine", parent)),
              buttons(surface::Row<SpeedButton, 24, 3>("Track",
                                                       {&machines[0], &machines[1], &machines[2]},
                                                       8, std::make_index_sequence<24>{})) {}
        // One group of eight tracks per machine.
        std::array<GroupBox, 3> machines;
        // Track 1 first.
        std::array<SpeedButton, 24> buttons;
    } tracks{mainPanel};

    struct Commands {
        explicit Commands(Control& parent) : group("CommandsGroup", &parent) {}
        GroupBox group;
        SpeedButton allInput{"AllInput", &group};
        Label allInputLabel{"AllInputLabel", &group};
        SpeedButton autoInput{"AutoInput", &group};
        Label autoInputLabel{"AutoInputLabel", &group};
        SpeedButton rehearse{"Rehearse", &group};
        Label rehearseLabel{"RehearseLabel", &group};
        SpeedButton remote{"Remote", &group};
        Label remoteLabel{"RemoteLabel", &group};
        SpeedButton armAll{"ArmAll", &group};
        SpeedButton safe{"Safe", &group};
    } commands{mainPanel};

    struct Timecode {
        explicit Timecode(Control& parent) : group("TimecodeGroup", &parent) {}
        GroupBox group;
        Label hours{"Hours", &group};
        Label hoursColon{"HoursColon", &group};
        Label minutes{"Minutes", &group};
        Label minutesColon{"MinutesColon", &group};
        Label seconds{"Seconds", &group};
        Label secondsDot{"SecondsDot", &group};
        Label frames{"Frames", &group};
    } timecode{mainPanel};

    RadioGroup configChoice{"ConfigChoice", &mainPanel, {"HD24", "24 TRACK HD", "ADAT"}};

    struct Locates {
        explicit Locates(Control& parent)
            : group("LocatesGroup", &parent),
              capture(surface::Row<SpeedButton, 7>("Capture", group)),
              memories(surface::Row<TimecodeSpinEdit, 7>("Memory", group)) {}
        GroupBox group;
        // Row 1 first: ">" copies the position into the memory beside it.
        std::array<SpeedButton, 7> capture;
        std::array<TimecodeSpinEdit, 7> memories;
    } locates{mainPanel};

    StatusBar statusBar{"StatusBar", &window};
    // The state of the ports, the remote and the settings, right of the
    // caution.
    StatusPanel links{"LinkStatus", &statusBar};
    // The web remote's code, right of the links; a click opens its window.
    StatusPanel webLink{"WebRemoteStatus", &statusBar};

    // The controls that Tab reaches, in reading order: the transport, the
    // ports, the tracks, then the middle and the right column.
    std::vector<Control*> tabOrder;

    // The window's client area.
    static constexpr int ClientWidth = 485;
    static constexpr int ClientHeight = 298;
};

// Geometry, captions, hints, fonts and colours of every control, as the
// window holds them before it starts.
void LayOut(WindowControls& controls);
// The status bar's right end: the links alone while the web remote is off,
// the web remote's code beside them while it is on or failed.
void PlaceStatusParts(WindowControls& controls, bool webShown);
