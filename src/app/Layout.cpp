// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: geometry, captions, tool tips, fonts and colours of every
// control, as the window holds them before the controller wires them. Positions
// are left, top within the parent's client area; sizes are width, height.
#include <initializer_list>

#include "app/WindowControls.h"
#include "input/RemoteLink.h"
#include "recording/MachineConfig.h"

namespace {

// Takes a width and a height, not a right and a bottom edge: left 50 with width 25 ends at 75.
void Place(Control& c, int left, int top, int width, int height) {
    c.SetBounds(left, top, width, height);
}

// Top 12 and height 23 are fixed here, so the transport buttons stay in one row and a caller
// chooses only left and width. The buttons get a glyph and no caption, which is why each one needs
// a name of its own for assistive technology.
void SetUpTransportButton(SpeedButton& b, int left, int width, const char* name,
                          const char* toolTip, GlyphShape glyph) {
    Place(b, left, 12, width, 23);
    b.Flat = true;
    b.AccessibleName = name;
    b.ToolTip = toolTip;
    b.Glyph = glyph;
}

}  // namespace

// Fills in controls that already exist; it creates none and connects no handlers. The short names
// t, ports, tracks, c, tc and locates are references into controls, so what is set through them
// lands in the caller's object. The tab order is built from addresses of those same controls, so
// controls must stay where it is in memory for as long as tabOrder is used.
void LayOut(WindowControls& controls) {
    controls.window.SetCaption("Kestrune");
    Place(controls.window, 0, 0, WindowControls::ClientWidth, WindowControls::ClientHeight);

    WindowControls::Transport& t = controls.transport;
    Place(t.panel, 0, 0, 253, 49);
    t.panel.InnerFrame = FrameShadow::Sunken;
    t.panel.FrameWidth = 2;
    t.panel.SingleBorder = true;
    SetUpTransportButton(t.rewind, 8, 40, "Rewind",
                         "Rewind\n"
                         "Click: rewind until the next command. Keypad: /\n"
                         "In HD24: hold to step back 5 seconds at a time; after a right\n"
                         "press the steps go on until RW, FF or STOP is pressed.",
                         GlyphShape::Rewind);
    SetUpTransportButton(t.stop, 50, 25, "Stop",
                         "Stop-Right Click to Unthread\n"
                         "Press: stop the recorder. Keypad: *\n"
                         "Right press: unthread the tape. Focused: Shift+Return.",
                         GlyphShape::Stop);
    SetUpTransportButton(t.fastForward, 78, 41, "Fast forward",
                         "Fast Forward\n"
                         "Click: wind forward until the next command. Keypad: -\n"
                         "In HD24: hold to step forward 5 seconds at a time; after a right\n"
                         "press the steps go on until RW, FF or STOP is pressed.",
                         GlyphShape::FastForward);
    SetUpTransportButton(t.play, 120, 25, "Play",
                         "Play\n"
                         "Click: play. Keypad: +\n"
                         "Space bar: play, or stop while a lamp shows the recorder moving.",
                         GlyphShape::Play);
    SetUpTransportButton(t.record, 168, 25, "Record",
                         "Record-Double Click\n"
                         "Double-click: record. Focused: Shift+Return.\n"
                         "A single click only puts the transport lamps out.",
                         GlyphShape::Record);
    SetUpTransportButton(t.eject, 216, 25, "Eject", "Eject\nClick: eject the tape.",
                         GlyphShape::Eject);

    WindowControls::Ports& ports = controls.ports;
    Place(ports.panel, 256, 0, 229, 49);
    ports.panel.InnerFrame = FrameShadow::Sunken;
    Place(ports.inputLabel, 16, 8, 34, 14);
    ports.inputLabel.SetCaption("MIDI IN:");
    Place(ports.outputLabel, 4, 28, 46, 14);
    ports.outputLabel.SetCaption("MIDI OUT:");
    Place(ports.input, 52, 4, 173, 22);
    ports.input.ToolTip =
        "The port the recorder's time code and answers come from.\n"
        "Click: list the ports there now; a pick opens that port at once.";
    Place(ports.output, 52, 24, 173, 22);
    ports.output.ToolTip =
        "The port the commands go to.\n"
        "Click: list the ports there now; a pick opens that port at once.";

    // Top 48 lies one pixel inside the 49-pixel panels above, and the bottom edge, 48 + 225 = 273,
    // one pixel inside the status bar that starts at 272. A change to one of these heights has to
    // be carried through to its neighbours.
    Place(controls.mainPanel, 0, 48, 485, 225);

    WindowControls::Tracks& tracks = controls.tracks;
    Place(tracks.machines[0], 8, 4, 209, 45);
    tracks.machines[0].SetCaption("ADAT 1");
    Place(tracks.machines[1], 8, 50, 209, 43);
    tracks.machines[1].SetCaption("ADAT 2");
    Place(tracks.machines[2], 8, 94, 209, 43);
    tracks.machines[2].SetCaption("ADAT 3");
    // Slots count through all machines, while positions and captions start again every eight. Slot
    // 9 gives track 2, left 8 + 24 * 1 = 32 and the caption "2". The top is 16 for every slot, so
    // the runs of eight stay apart only when each has a parent of its own.
    for (std::size_t slot = 0; slot < tracks.buttons.size(); ++slot) {
        SpeedButton& b = tracks.buttons[slot];
        const int track = static_cast<int>(slot % 8) + 1;
        Place(b, 8 + 24 * (track - 1), 16, 24, 17);
        b.SetCaption(std::to_string(track));
        // The keypad hint uses the number across all machines, not the caption. Slot 8 gives "9,
        // then a second's wait"; slot 9, captioned "2", gives "1 then 0"; slot 23 gives "2 then
        // 4".
        const std::string keys =
            slot < 9 ? std::to_string(slot + 1) + ", then a second's wait"
                     : std::to_string((slot + 1) / 10) + " then " + std::to_string((slot + 1) % 10);
        b.ToolTip =
            "Click: arm the track for recording (red) or make it safe again;\n"
            "the arming of every track is sent. Keypad: " +
            keys;
        b.Alignment = TextAlign::Center;
        b.ColorWhenDown = ColorRed;
        b.Layout = GlyphPlacement::Bottom;
    }

    WindowControls::Commands& c = controls.commands;
    Place(c.group, 224, 74, 129, 143);
    c.group.SetCaption("COMMANDS");
    // One row of the command group. Button and label are references, so copying a row into the
    // list below still leaves the loop writing to the real controls. The rows are filled by
    // position, so the order of these members has to match them.
    struct Switch {
        SpeedButton& button;
        Label& label;
        int top;
        int labelWidth;
        const char* text;
        Rgb lamp;
        const char* toolTip;
    };
    // Tops run 16, 40, 64, 88, a step of 24 for buttons 17 high. Each label starts at 54, clear of
    // its button's right edge at 16 + 33 = 49.
    for (const Switch& s :
         {Switch{c.allInput, c.allInputLabel, 16, 51, "ALL INPUT", ColorMaroon,
                 "Click: ask the recorder to monitor all inputs; when lit, to stop.\n"
                 "The switch lights when the recorder confirms."},
          Switch{c.autoInput, c.autoInputLabel, 40, 60, "AUTO INPUT", ColorMaroon,
                 "Click: ask for automatic input monitoring; when lit, for the\n"
                 "recorder's own rule. The switch lights when the recorder confirms."},
          Switch{c.rehearse, c.rehearseLabel, 64, 54, "REHEARSE", ColorMaroon,
                 "Click: ask for the rehearse mode; when lit, for the record mode.\n"
                 "The switch lights when the recorder confirms."},
          Switch{c.remote, c.remoteLabel, 88, 41, "REMOTE", ColorOlive, RemoteLink::ToolTip}}) {
        Place(s.button, 16, s.top, 33, 17);
        s.button.ColorWhenDown = s.lamp;
        s.button.ToolTip = s.toolTip;
        Place(s.label, 54, s.top, s.labelWidth, 14);
        s.label.SetCaption(s.text);
    }
    // Ends at 8 + 57 = 65, exactly where SAFE begins, so widening one means moving the other.
    Place(c.armAll, 8, 112, 57, 23);
    c.armAll.SetCaption("ARM ALL");
    c.armAll.Font.Color = ColorRed;
    c.armAll.ToolTip = "Click: arm every track and send the arming. Keypad: 9 9";
    Place(c.safe, 65, 112, 57, 23);
    c.safe.SetCaption("SAFE");
    c.safe.Font.Color = ColorLime;
    c.safe.ToolTip = "Click: make every track safe and send the arming. Keypad: 0 0";

    WindowControls::Timecode& tc = controls.timecode;
    Place(tc.group, 8, 153, 209, 64);
    tc.group.SetCaption("TIME CODE");
    tc.group.AccessibleName = "Time code";
    // The time is spread over seven labels, none of which holds all of it, so the name, this flag
    // and the tool tip are set on the group around them.
    tc.group.ReadAsOneText = true;
    tc.group.ToolTip =
        "The recorder's position from the time code it sends:\n"
        "hours : minutes : seconds . frames.\n"
        "Keypad: 0, then digits, then any other key locates there.";
    struct TimeLabel {
        Label& label;
        int left;
        int width;
        const char* text;
    };
    // The labels run from left to right, digits and separators in turn, and end at 156 + 36 = 192
    // within the group's 209. They are tightly packed: the first colon ends at 46 + 13 = 59, one
    // pixel past the start of the minutes.
    for (const TimeLabel& l :
         {TimeLabel{tc.hours, 8, 36, "00"}, TimeLabel{tc.hoursColon, 46, 13, ":"},
          TimeLabel{tc.minutes, 58, 36, "00"}, TimeLabel{tc.minutesColon, 94, 13, ":"},
          TimeLabel{tc.seconds, 108, 36, "00"}, TimeLabel{tc.secondsDot, 144, 11, "."},
          TimeLabel{tc.frames, 156, 36, "00"}}) {
        Place(l.label, l.left, 16, l.width, 35);
        l.label.Font = TextFont{"Verdana", 29, ColorWindowText};
        l.label.SetCaption(l.text);
    }

    Place(controls.configChoice, 224, 4, 129, 69);
    controls.configChoice.SetCaption("CONFIGURATION");
    controls.configChoice.SetCurrentIndex(FirstConfiguration);
    controls.configChoice.ToolTip =
        "What the recorder is. Click one:\n"
        "HD24: the 24-track HD24; RW and FF step by locating.\n"
        "24 TRACK HD: another 24-track hard-disk recorder.\n"
        "ADAT: three 8-track machines, armed as devices 0, 1 and 2.";

    WindowControls::Locates& locates = controls.locates;
    Place(locates.group, 360, 4, 121, 213);
    locates.group.SetCaption("LOCATES");
    // Capture buttons and memories are paired by index, so memories must have at least as many
    // entries as capture. Rows are 28 apart: the seventh has top 16 + 28 * 6 = 184 and ends at
    // 210, inside the group's 213, while an eighth would end at 238, outside it.
    for (std::size_t row = 0; row < locates.capture.size(); ++row) {
        const int top = 16 + 28 * static_cast<int>(row);
        const std::string number = std::to_string(row + 1);
        SpeedButton& capture = locates.capture[row];
        Place(capture, 4, top, 17, 25);
        capture.SetCaption(">");
        capture.AccessibleName = "Capture into memory " + number;
        capture.ToolTip =
            "Copy Current Time Code\nClick: the memory beside it takes the time shown now.";
        TimecodeSpinEdit& memory = locates.memories[row];
        Place(memory, 24, top, 93, 26);
        memory.AccessibleName = "Locate memory " + number;
        memory.ToolTip =
            "Double Click to Locate\n"
            "Click into hours, minutes, seconds or frames: the arrows step that field.\n"
            "Focused: Return locates, Up and Down step.";
        memory.Font = TextFont{"Arial", 13, ColorWindowText};
        memory.Increment = 33;
        memory.MinValue = 0;
        memory.MaxValue = 0;
        memory.SetValueProperty(0);
    }

    // The assignment replaces whatever the list held, so a second call does not add the controls
    // twice. The order of the entries here and in the loops below is the tab order.
    controls.tabOrder = {&t.rewind, &t.stop,  &t.fastForward, &t.play,
                         &t.record, &t.eject, &ports.input,   &ports.output};
    for (SpeedButton& track : tracks.buttons) {
        controls.tabOrder.push_back(&track);
    }
    // The element type is spelled out because the pointers are of different control types, from
    // which a plain braced list could not deduce one.
    for (Control* control :
         std::initializer_list<Control*>{&controls.configChoice, &c.allInput, &c.autoInput,
                                         &c.rehearse, &c.remote, &c.armAll, &c.safe}) {
        controls.tabOrder.push_back(control);
    }
    // Each capture button is followed by its own memory, so the order goes across a row before it
    // goes down to the next.
    for (std::size_t row = 0; row < locates.capture.size(); ++row) {
        controls.tabOrder.push_back(&locates.capture[row]);
        controls.tabOrder.push_back(&locates.memories[row]);
    }

    Place(controls.statusBar, 0, 272, 485, 26);
    controls.statusBar.Font.Name = "";
    controls.links.Font.Name = "";
    controls.webLink.Font.Name = "";
    // Starts with the web link at width 0 and the other links taking the whole space.
    PlaceStatusParts(controls, false);
}

// Splits the right end of the status bar between the two link controls, and can be called again
// whenever webShown changes, since it sets positions only from its argument. The right edge is 483
// either way: 290 + 193 without the web link, 394 + 89 with it. When it is shown, the links end at
// 290 + 102 = 392, which leaves a gap of 2.
void PlaceStatusParts(WindowControls& controls, bool webShown) {
    controls.links.Move(290, 2, webShown ? 102 : 193, 22);
    controls.webLink.Move(394, 2, webShown ? 89 : 0, 22);
}
