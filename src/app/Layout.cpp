// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: geometry, captions, tool tips, fonts and colours of every
// control, as the window holds them before the form wires them. Positions
// are left, top within the parent's client area; sizes are width, height.
#include "app/WindowControls.h"

namespace {

void Place(Control& c, int left, int top, int width, int height) {
    c.SetBounds(left, top, width, height);
}

void SetUpTransportButton(SpeedButton& b, int left, int width, const char* name,
                          const char* toolTip, GlyphShape glyph) {
    Place(b, left, 12, width, 23);
    b.Flat = true;
    b.AccessibleName = name;
    b.ToolTip = toolTip;
    b.Glyph = glyph;
}

}  // namespace

void LayOut(WindowControls& controls) {
    controls.window.SetCaption("Kestrune");
    Place(controls.window, 0, 0, WindowControls::ClientWidth, WindowControls::ClientHeight);

    WindowControls::Transport& t = controls.transport;
    Place(t.panel, 0, 0, 253, 49);
    t.panel.InnerFrame = FrameShadow::Sunken;
    t.panel.FrameWidth = 2;
    t.panel.SingleBorder = true;
    SetUpTransportButton(t.rewind, 8, 40, "Rewind", "Rewind", GlyphShape::Rewind);
    SetUpTransportButton(t.stop, 50, 25, "Stop", "Stop-Right Click to Unthread", GlyphShape::Stop);
    SetUpTransportButton(t.fastForward, 78, 41, "Fast forward", "Fast Forward",
                         GlyphShape::FastForward);
    SetUpTransportButton(t.play, 120, 25, "Play", "Play", GlyphShape::Play);
    SetUpTransportButton(t.record, 168, 25, "Record", "Record-Double Click", GlyphShape::Record);
    SetUpTransportButton(t.eject, 216, 25, "Eject", "Eject", GlyphShape::Eject);

    WindowControls::Ports& ports = controls.ports;
    Place(ports.panel, 256, 0, 229, 49);
    ports.panel.InnerFrame = FrameShadow::Sunken;
    Place(ports.inputLabel, 16, 8, 34, 14);
    ports.inputLabel.SetCaption("MIDI IN:");
    Place(ports.outputLabel, 4, 28, 46, 14);
    ports.outputLabel.SetCaption("MIDI OUT:");
    Place(ports.input, 52, 4, 173, 22);
    Place(ports.output, 52, 24, 173, 22);

    Place(controls.mainPanel, 0, 48, 485, 225);

    WindowControls::Tracks& tracks = controls.tracks;
    Place(tracks.machines[0], 8, 4, 209, 45);
    tracks.machines[0].SetCaption("ADAT 1");
    Place(tracks.machines[1], 8, 50, 209, 43);
    tracks.machines[1].SetCaption("ADAT 2");
    Place(tracks.machines[2], 8, 94, 209, 43);
    tracks.machines[2].SetCaption("ADAT 3");
    for (std::size_t slot = 0; slot < tracks.buttons.size(); ++slot) {
        TrackButton& b = tracks.buttons[slot];
        const int track = static_cast<int>(slot % 8) + 1;
        Place(b, 8 + 24 * (track - 1), 16, 24, 17);
        b.SetCaption(std::to_string(track));
        b.AccessibleName = "Track " + std::to_string(slot + 1);
        b.Track = track;
        b.Machine = static_cast<std::uint8_t>(slot / 8);
        b.Alignment = TextAlign::Center;
        b.ColorWhenDown = ColorRed;
        b.Layout = GlyphPlacement::Bottom;
    }

    WindowControls::Commands& c = controls.commands;
    Place(c.group, 224, 74, 129, 143);
    c.group.SetCaption("COMMANDS");
    struct Switch {
        SpeedButton& button;
        Label& label;
        int top;
        int labelWidth;
        const char* text;
        Rgb lamp;
    };
    for (const Switch& s :
         {Switch{c.allInput, c.allInputLabel, 16, 51, "ALL INPUT", ColorMaroon},
          Switch{c.autoInput, c.autoInputLabel, 40, 60, "AUTO INPUT", ColorMaroon},
          Switch{c.rehearse, c.rehearseLabel, 64, 54, "REHEARSE", ColorMaroon},
          Switch{c.remote, c.remoteLabel, 88, 41, "REMOTE", ColorOlive}}) {
        Place(s.button, 16, s.top, 33, 17);
        s.button.ColorWhenDown = s.lamp;
        Place(s.label, 54, s.top, s.labelWidth, 14);
        s.label.SetCaption(s.text);
    }
    Place(c.armAll, 8, 112, 57, 23);
    c.armAll.SetCaption("ARM ALL");
    c.armAll.Font.Color = ColorRed;
    Place(c.safe, 65, 112, 57, 23);
    c.safe.SetCaption("SAFE");
    c.safe.Font.Color = ColorLime;

    WindowControls::Timecode& tc = controls.timecode;
    Place(tc.group, 8, 153, 209, 64);
    tc.group.SetCaption("TIME CODE");
    tc.group.AccessibleName = "Time code";
    tc.group.ReadAsOneText = true;
    struct TimeLabel {
        Label& label;
        int left;
        int width;
        const char* text;
    };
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
    controls.configChoice.SetCurrentIndex(0);

    WindowControls::Locates& locates = controls.locates;
    Place(locates.group, 360, 4, 121, 213);
    locates.group.SetCaption("LOCATES");
    for (std::size_t row = 0; row < locates.capture.size(); ++row) {
        const int top = 16 + 28 * static_cast<int>(row);
        const std::string number = std::to_string(row + 1);
        SpeedButton& capture = locates.capture[row];
        Place(capture, 4, top, 17, 25);
        capture.SetCaption(">");
        capture.AccessibleName = "Capture into memory " + number;
        capture.ToolTip = "Copy Current Time Code";
        TimecodeSpinEdit& memory = locates.memories[row];
        Place(memory, 24, top, 93, 26);
        memory.AccessibleName = "Locate memory " + number;
        memory.ToolTip = "Double Click to Locate";
        memory.Font = TextFont{"Arial", 13, ColorWindowText};
        memory.Increment = 33;
        memory.MinValue = 0;
        memory.MaxValue = 0;
        memory.SetValueProperty(0);
    }

    Place(controls.statusBar, 0, 272, 485, 26);
    controls.statusBar.Font.Name = "";
}
