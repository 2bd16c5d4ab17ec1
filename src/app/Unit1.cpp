/*
 * Builds the main window, connects its events to the handler methods and ties it to the pointers
 * that the rest of the program reaches it by. The constructor creates the controls, lays them out,
 * binds the events and only then sets Form1. FormCreate is a separate, later step that puts the
 * starting state in place and makes MidiOut the port behind OutputPort. FormDestroy has to run
 * before the destructor, because SaveSettings finds the window through Form1 and the destructor
 * clears it.
 */
#include "app/Unit1.h"

#include "midi/Commands.h"
#include "transport/Position.h"

// Null until the constructor has reached its last line, so code that runs while the window is
// being built cannot use it yet.
TForm1* Form1 = nullptr;

// Each control gets its name and the address of its parent. Members are built in the order the
// class declares them, and there each panel or group box stands before the controls it holds, so a
// parent exists before its children and is destroyed after them. Keep that order when adding a
// control. Because the children hold these addresses, the window cannot be copied or moved to
// another place.
TForm1::TForm1(Platform& platform_)
    : CaptionedControl("Form1", nullptr),
      platform(platform_),
      Panel2("Panel2", this),
      RW("RW", &Panel2),
      STOP("STOP", &Panel2),
      FF("FF", &Panel2),
      PLAY("PLAY", &Panel2),
      REC("REC", &Panel2),
      EJCT("EJCT", &Panel2),
      Panel1("Panel1", this),
      Label2("Label2", &Panel1),
      Label1("Label1", &Panel1),
      MidiInCombo1("MidiInCombo1", &Panel1, platform_.midi),
      MidiOutCombo1("MidiOutCombo1", &Panel1, platform_.midi),
      Panel3("Panel3", this),
      M1("M1", &Panel3),
      RB1("RB1", &M1),
      RB2("RB2", &M1),
      RB3("RB3", &M1),
      RB4("RB4", &M1),
      RB5("RB5", &M1),
      RB6("RB6", &M1),
      RB7("RB7", &M1),
      RB8("RB8", &M1),
      M2("M2", &Panel3),
      RB9("RB9", &M2),
      RB10("RB10", &M2),
      RB11("RB11", &M2),
      RB12("RB12", &M2),
      RB13("RB13", &M2),
      RB14("RB14", &M2),
      RB15("RB15", &M2),
      RB16("RB16", &M2),
      M3("M3", &Panel3),
      RB17("RB17", &M3),
      RB18("RB18", &M3),
      RB19("RB19", &M3),
      RB20("RB20", &M3),
      RB21("RB21", &M3),
      RB22("RB22", &M3),
      RB23("RB23", &M3),
      RB24("RB24", &M3),
      GroupBox4("GroupBox4", &Panel3),
      Allin("Allin", &GroupBox4),
      Label3("Label3", &GroupBox4),
      autoin("autoin", &GroupBox4),
      Label4("Label4", &GroupBox4),
      rehearse("rehearse", &GroupBox4),
      Label5("Label5", &GroupBox4),
      RemoteButton("RemoteButton", &GroupBox4),
      Label6("Label6", &GroupBox4),
      armall("armall", &GroupBox4),
      SAFE("SAFE", &GroupBox4),
      GroupBox6("GroupBox6", &Panel3),
      HOUR("HOUR", &GroupBox6),
      Label7("Label7", &GroupBox6),
      MIN("MIN", &GroupBox6),
      Label8("Label8", &GroupBox6),
      SEC("SEC", &GroupBox6),
      Label9("Label9", &GroupBox6),
      FRAME("FRAME", &GroupBox6),
      CONFIG("CONFIG", &Panel3, {"HD24", "24 TRACK HD", "ADAT"}),
      GroupBox1("GroupBox1", &Panel3),
      LbSpeedButton1("LbSpeedButton1", &GroupBox1),
      LbSpeedButton2("LbSpeedButton2", &GroupBox1),
      LbSpeedButton3("LbSpeedButton3", &GroupBox1),
      LbSpeedButton4("LbSpeedButton4", &GroupBox1),
      LbSpeedButton5("LbSpeedButton5", &GroupBox1),
      LbSpeedButton6("LbSpeedButton6", &GroupBox1),
      LbSpeedButton7("LbSpeedButton7", &GroupBox1),
      TC1("TC1", &GroupBox1),
      tc2("tc2", &GroupBox1),
      tc3("tc3", &GroupBox1),
      tc4("tc4", &GroupBox1),
      tc5("tc5", &GroupBox1),
      tc6("tc6", &GroupBox1),
      tc7("tc7", &GroupBox1),
      StatusBar("StatusBar", this),
      Timer1("Timer1", platform_.timers),
      MidiInput1("MidiInput1", platform_.midi, platform_.ui),
      MidiOut("MidiOut", platform_.midi),
      RSock("RSock", platform_.sockets),
      keytimer("keytimer", platform_.timers) {
    Layout();
    BindEvents();
    // Set last, when the controls are laid out and their handlers are bound. If a second window is
    // built, Form1 moves on to that one.
    Form1 = this;
}

TForm1::~TForm1() {
    // MidiOut is destroyed right after this body, so a pointer to it must not stay behind. The
    // comparison leaves OutputPort alone when it points at some other port.
    if (OutputPort == &MidiOut) {
        OutputPort = nullptr;
    }
    // Clears the pointer only if it is still this window's; a window built later keeps its own
    // entry.
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

// Index 0 is RB1, so a button's index is its number less one: index 8 is RB9, the first in M2, and
// index 16 is RB17, the first in M3. The pointers are good for as long as the window lives.
std::array<TrackButton*, 24> TForm1::TrackButtons() {
    return {&RB1,  &RB2,  &RB3,  &RB4,  &RB5,  &RB6,  &RB7,  &RB8,  &RB9,  &RB10, &RB11, &RB12,
            &RB13, &RB14, &RB15, &RB16, &RB17, &RB18, &RB19, &RB20, &RB21, &RB22, &RB23, &RB24};
}

// Runs parallel to CaptureButtons: index 2 is tc3 here and LbSpeedButton3 there. Change the two
// lists together.
std::array<TimecodeSpinEdit*, 7> TForm1::Memories() {
    return {&TC1, &tc2, &tc3, &tc4, &tc5, &tc6, &tc7};
}

std::array<SpeedButton*, 7> TForm1::CaptureButtons() {
    return {&LbSpeedButton1, &LbSpeedButton2, &LbSpeedButton3, &LbSpeedButton4,
            &LbSpeedButton5, &LbSpeedButton6, &LbSpeedButton7};
}

void TForm1::BindEvents() {
    // Turns a pointer to a member function into a handler for an event. The returned lambda holds
    // its own copies of this and of the pointer, so it goes on working after BindEvents has
    // returned and the helper is gone.
    auto click = [this](void (TForm1::*handler)(TObject*)) {
        return [this, handler](TObject* sender) { (this->*handler)(sender); };
    };
    // The same for mouse events, which carry the button, the shift state and the place as well.
    auto mouse = [this](void (TForm1::*handler)(TObject*, MouseButton, TShiftState, int, int)) {
        return [this, handler](TObject* sender, MouseButton b, TShiftState s, int x, int y) {
            (this->*handler)(sender, b, s, x, y);
        };
    };

    RW.OnClick = click(&TForm1::RWClick);
    RW.OnMouseDown = mouse(&TForm1::RWMouseDown);
    RW.OnMouseUp = mouse(&TForm1::RWMouseUp);
    // STOP is bound to press and release only, while RW and FF have a click handler besides.
    STOP.OnMouseDown = mouse(&TForm1::STOPMouseDown);
    STOP.OnMouseUp = mouse(&TForm1::STOPMouseUp);
    FF.OnClick = click(&TForm1::FFClick);
    FF.OnMouseDown = mouse(&TForm1::FFMouseDown);
    FF.OnMouseUp = mouse(&TForm1::FFMouseUp);
    PLAY.OnClick = click(&TForm1::PlayClick);
    REC.OnClick = click(&TForm1::RecClick);
    REC.OnDblClick = click(&TForm1::RecdblClick);
    EJCT.OnClick = click(&TForm1::EJCTClick);
    Timer1.OnTimer = click(&TForm1::Timer1Timer);

    LbSpeedButton1.OnClick = click(&TForm1::LbSpeedButton1Click);
    LbSpeedButton2.OnClick = click(&TForm1::LbSpeedButton2Click);
    LbSpeedButton3.OnClick = click(&TForm1::LbSpeedButton3Click);
    LbSpeedButton4.OnClick = click(&TForm1::LbSpeedButton4Click);
    LbSpeedButton5.OnClick = click(&TForm1::LbSpeedButton5Click);
    LbSpeedButton6.OnClick = click(&TForm1::LbSpeedButton6Click);
    LbSpeedButton7.OnClick = click(&TForm1::LbSpeedButton7Click);
    // The seven memories share one handler, so the sender is all that tells it which memory was
    // double-clicked. The capture buttons above have a handler each.
    for (TimecodeSpinEdit* memory : Memories()) {
        memory->OnDblClick = click(&TForm1::TC1DblClick);
    }

    // One handler serves all 24 track buttons; here too only the sender tells them apart.
    for (TrackButton* track : TrackButtons()) {
        track->OnClick = click(&TForm1::a1Click);
    }
    armall.OnClick = click(&TForm1::ARMALLClick);
    SAFE.OnClick = click(&TForm1::SAFEALLClick);
    CONFIG.OnClick = click(&TForm1::CONFIGClick);

    Allin.OnClick = click(&TForm1::AllinClick);
    autoin.OnClick = click(&TForm1::AutoinClick);
    rehearse.OnClick = click(&TForm1::rehearseClick);

    keytimer.OnTimer = click(&TForm1::keytimerTimer);
    RemoteButton.OnClick = click(&TForm1::RemoteButtonClick);
    // The socket events pass an error code along with the sender, which the click helper has no
    // room for, so these three are written out.
    RSock.OnSessionConnected = [this](TObject* s, std::uint16_t e) { RSockSessionConnected(s, e); };
    RSock.OnDataAvailable = [this](TObject* s, std::uint16_t e) { RSockDataAvailable(s, e); };
    RSock.OnSessionClosed = [this](TObject* s, std::uint16_t e) { RSockSessionClosed(s, e); };
    // The event brings only its sender and no message, so the handler has to get the received
    // bytes from the port itself.
    MidiInput1.OnMidiInput = click(&TForm1::MidiInput1MidiInput);
}

void TForm1::FormCreate(TObject* /*sender*/) {
    // Runs the same handler as a click on CONFIG, so that whatever depends on the choice is set up
    // before the operator first touches it.
    CONFIGClick(this);
    Position = TimecodePosition{};
    // From here on, what is sent through OutputPort goes to this window's port. The destructor
    // takes the pointer back.
    OutputPort = &MidiOut;
    DirectEntry = false;
}

// Needs Form1 to be still set, so it cannot be left to the destructor's end.
void TForm1::FormDestroy(TObject* /*sender*/) {
    SaveSettings();
}
