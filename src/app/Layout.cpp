// The window's layout: geometry, captions, hints, fonts and colours of every
// control, as the window holds them before FormCreate runs. Positions are
// left, top within the parent's client area; sizes are width, height.
#include "app/Unit1.h"

namespace {

void Place(Control& c, int left, int top, int width, int height) {
    c.SetBounds(left, top, width, height);
}

void SetUpTransportButton(SpeedButton& b, int left, int width, const char* hint, GlyphShape glyph) {
    Place(b, left, 12, width, 23);
    b.Flat = true;
    b.Hint = hint;
    b.ShowHint = true;
    b.Glyph = glyph;
}

}  // namespace

void TForm1::Layout() {
    SetCaption("Kestrune");
    Place(*this, 0, 0, ClientWidth, ClientHeight);

    Place(Panel2, 0, 0, 253, 49);
    Panel2.BevelInner = Bevel::Lowered;
    Panel2.BevelWidth = 2;
    Panel2.SingleBorder = true;
    SetUpTransportButton(RW, 8, 40, "Rewind", GlyphShape::Rewind);
    SetUpTransportButton(STOP, 50, 25, "Stop-Right Click to Unthread", GlyphShape::Stop);
    SetUpTransportButton(FF, 78, 41, "Fast Forward", GlyphShape::FastForward);
    SetUpTransportButton(PLAY, 120, 25, "Play", GlyphShape::Play);
    SetUpTransportButton(REC, 168, 25, "Record-Double Click", GlyphShape::Record);
    SetUpTransportButton(EJCT, 216, 25, "Eject", GlyphShape::Eject);

    Place(Panel1, 256, 0, 229, 49);
    Panel1.BevelInner = Bevel::Lowered;
    Place(Label2, 16, 8, 34, 14);
    Label2.SetCaption("MIDI IN:");
    Place(Label1, 4, 28, 46, 14);
    Label1.SetCaption("MIDI OUT:");
    Place(MidiInCombo1, 52, 4, 173, 22);
    MidiInCombo1.Port = &MidiInput1;
    Place(MidiOutCombo1, 52, 24, 173, 22);
    MidiOutCombo1.Port = &MidiOut;

    Place(Panel3, 0, 48, 485, 225);

    Place(M1, 8, 4, 209, 45);
    M1.SetCaption("ADAT 1");
    Place(M2, 8, 50, 209, 43);
    M2.SetCaption("ADAT 2");
    Place(M3, 8, 94, 209, 43);
    M3.SetCaption("ADAT 3");
    const auto tracks = TrackButtons();
    for (std::size_t slot = 0; slot < tracks.size(); ++slot) {
        TrackButton& b = *tracks[slot];
        const int track = static_cast<int>(slot % 8) + 1;
        Place(b, 8 + 24 * (track - 1), 16, 24, 17);
        b.SetCaption(std::to_string(track));
        b.GroupIndex = track;
        b.Machine = static_cast<std::uint8_t>(slot / 8);
        b.Command = static_cast<std::uint8_t>(slot + 1);
        b.Alignment = TextAlign::Center;
        b.ColorWhenDown = ColorRed;
        b.Layout = GlyphPlacement::Bottom;
    }

    Place(GroupBox4, 224, 74, 129, 143);
    GroupBox4.SetCaption("COMMANDS");
    struct Switch {
        SpeedButton& button;
        Label& label;
        int top;
        int labelWidth;
        const char* text;
        Rgb lamp;
    };
    for (const Switch& s : {Switch{Allin, Label3, 16, 51, "ALL INPUT", ColorMaroon},
                            Switch{autoin, Label4, 40, 60, "AUTO INPUT", ColorMaroon},
                            Switch{rehearse, Label5, 64, 54, "REHEARSE", ColorMaroon},
                            Switch{RemoteButton, Label6, 88, 41, "REMOTE", ColorOlive}}) {
        Place(s.button, 16, s.top, 33, 17);
        s.button.ColorWhenDown = s.lamp;
        Place(s.label, 54, s.top, s.labelWidth, 14);
        s.label.SetCaption(s.text);
    }
    Place(armall, 8, 112, 57, 23);
    armall.SetCaption("ARM ALL");
    armall.Font.Color = ColorRed;
    Place(SAFE, 65, 112, 57, 23);
    SAFE.SetCaption("SAFE");
    SAFE.Font.Color = ColorLime;

    Place(GroupBox6, 8, 153, 209, 64);
    GroupBox6.SetCaption("TIME CODE");
    struct TimeLabel {
        Label& label;
        int left;
        int width;
        const char* text;
    };
    for (const TimeLabel& t : {TimeLabel{HOUR, 8, 36, "00"}, TimeLabel{Label7, 46, 13, ":"},
                               TimeLabel{MIN, 58, 36, "00"}, TimeLabel{Label8, 94, 13, ":"},
                               TimeLabel{SEC, 108, 36, "00"}, TimeLabel{Label9, 144, 11, "."},
                               TimeLabel{FRAME, 156, 36, "00"}}) {
        Place(t.label, t.left, 16, t.width, 35);
        t.label.Font = TextFont{"Verdana", 29, ColorBlack};
        t.label.SetCaption(t.text);
    }

    Place(CONFIG, 224, 4, 129, 69);
    CONFIG.SetCaption("CONFIGURATION");
    CONFIG.SetItemIndex(0);

    Place(GroupBox1, 360, 4, 121, 213);
    GroupBox1.SetCaption("LOCATES");
    const auto captures = CaptureButtons();
    const auto memories = Memories();
    for (std::size_t row = 0; row < captures.size(); ++row) {
        const int top = 16 + 28 * static_cast<int>(row);
        SpeedButton& capture = *captures[row];
        Place(capture, 4, top, 17, 25);
        capture.SetCaption(">");
        capture.Hint = "Copy Current Time Code";
        capture.ShowHint = true;
        TimecodeSpinEdit& memory = *memories[row];
        Place(memory, 24, top, 93, 26);
        memory.Hint = "Double Click to Locate";
        memory.ShowHint = true;
        memory.Font = TextFont{"Arial", 13, ColorBlack};
        memory.Increment = 33;
        memory.MinValue = 0;
        memory.MaxValue = 0;
        memory.SetValueProperty(0);
    }

    Place(StatusBar, 0, 272, 485, 26);
    StatusBar.Font.Name = "";

    Timer1.SetEnabled(false);
    Timer1.SetInterval(1000);
    keytimer.SetEnabled(false);
    keytimer.SetInterval(1000);
    MidiInput1.SysexBufferSize = 4096;
    RSock.SetProto("tcp");
    RSock.SetAddr("localhost");
    RSock.SetPort("8765");
    RSock.LineMode = false;
    RSock.LocalAddr = "0.0.0.0";
    RSock.LocalPort = "0";
    RSock.MultiThreaded = false;
}
