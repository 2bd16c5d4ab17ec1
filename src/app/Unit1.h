// The main window: every control and component of the program, and the
// handlers their events run. The handlers of each subsystem are defined in
// that subsystem's folder; this header is the one place that lists them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/Platform.h"
#include "controls/CaptionedControl.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/RadioGroup.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "controls/Timer.h"
#include "input/RemoteLineCutter.h"
#include "input/TcpClient.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "recording/TrackButton.h"
#include "settings/PortSelectors.h"
#include "transport/TimecodeSpinEdit.h"

class TForm1 : public CaptionedControl {
  public:
    explicit TForm1(Platform& platform);
    ~TForm1() override;

    Platform& platform;

    int ClientWidth = 485;
    int ClientHeight = 298;
    bool KeyPreview = true;

    // Transport panel.
    Panel Panel2;
    SpeedButton RW, STOP, FF, PLAY, REC, EJCT;

    // Port panel.
    Panel Panel1;
    Label Label2, Label1;
    InputPortSelector MidiInCombo1;
    OutputPortSelector MidiOutCombo1;

    // Main panel.
    Panel Panel3;
    GroupBox M1;
    TrackButton RB1, RB2, RB3, RB4, RB5, RB6, RB7, RB8;
    GroupBox M2;
    TrackButton RB9, RB10, RB11, RB12, RB13, RB14, RB15, RB16;
    GroupBox M3;
    TrackButton RB17, RB18, RB19, RB20, RB21, RB22, RB23, RB24;

    GroupBox GroupBox4;
    SpeedButton Allin;
    Label Label3;
    SpeedButton autoin;
    Label Label4;
    SpeedButton rehearse;
    Label Label5;
    SpeedButton RemoteButton;
    Label Label6;
    SpeedButton armall, SAFE;

    GroupBox GroupBox6;
    Label HOUR, Label7, MIN, Label8, SEC, Label9, FRAME;

    RadioGroup CONFIG;

    GroupBox GroupBox1;
    SpeedButton LbSpeedButton1, LbSpeedButton2, LbSpeedButton3, LbSpeedButton4, LbSpeedButton5,
        LbSpeedButton6, LbSpeedButton7;
    TimecodeSpinEdit TC1, tc2, tc3, tc4, tc5, tc6, tc7;

    StatusBar StatusBar;

    // Components.
    Timer Timer1;
    MidiInputPort MidiInput1;
    MidiOutputPort MidiOut;
    TcpClient RSock;
    Timer keytimer;

    // Keyboard interpreter state.
    char LastKey = 0;
    bool DirectEntry = false;

    // Remote link: the received stream, cut into lines.
    RemoteLineCutter RemoteLines;

    // The track buttons in slot order (RB1 first), the memories and their
    // capture buttons in row order.
    std::array<TrackButton*, 24> TrackButtons();
    std::array<TimecodeSpinEdit*, 7> Memories();
    std::array<SpeedButton*, 7> CaptureButtons();

    // Lifecycle.
    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);

    // Transport buttons.
    void ReleaseTransportButtons();
    void PlayClick(TObject* sender);
    void RWClick(TObject* sender);
    void FFClick(TObject* sender);
    void RecClick(TObject* sender);
    void RecdblClick(TObject* sender);
    void EJCTClick(TObject* sender);
    void StopClick();
    void STOPMouseDown(TObject* sender, MouseButton button, TShiftState shift, int x, int y);
    void STOPMouseUp(TObject* sender, MouseButton button, TShiftState shift, int x, int y);

    // Position.
    void NormalizeAndShowPosition();
    void LocateToPosition();

    // Wind jog.
    void RWMouseDown(TObject* sender, MouseButton button, TShiftState shift, int x, int y);
    void FFMouseDown(TObject* sender, MouseButton button, TShiftState shift, int x, int y);
    void RWMouseUp(TObject* sender, MouseButton button, TShiftState shift, int x, int y);
    void FFMouseUp(TObject* sender, MouseButton button, TShiftState shift, int x, int y);
    void Timer1Timer(TObject* sender);
    // The two ways a running jog is stopped: the STOP button ends it, the
    // keyboard's stop only locates and lets it go on.
    void StopJogByButton();
    void StopJogByKeyboard();

    // MIDI input decoder.
    void MidiInput1MidiInput(TObject* sender);
    void HandleQuarterFrame(std::uint8_t data);
    void HandleSysEx(const std::uint8_t* bytes, std::uint16_t count);
    bool HandleFullFrame(const std::uint8_t* bytes, std::uint16_t count);
    void HandleMmcCommand(const std::uint8_t* bytes, std::uint16_t count);

    // Locate memories.
    void LbSpeedButton1Click(TObject* sender);
    void LbSpeedButton2Click(TObject* sender);
    void LbSpeedButton3Click(TObject* sender);
    void LbSpeedButton4Click(TObject* sender);
    void LbSpeedButton5Click(TObject* sender);
    void LbSpeedButton6Click(TObject* sender);
    void LbSpeedButton7Click(TObject* sender);
    void TC1DblClick(TObject* sender);

    // Track arming and configuration.
    void SendTrackArming();
    void a1Click(TObject* sender);
    void ARMALLClick(TObject* sender);
    void SAFEALLClick(TObject* sender);
    void ToggleTrack(TrackButton& button);
    void CONFIGClick(TObject* sender);

    // Record mode switches.
    void AllinClick(TObject* sender);
    void AutoinClick(TObject* sender);
    void rehearseClick(TObject* sender);

    // Keyboard interpreter.
    void FormKeyPress(TObject* sender, char& key);
    void keytimerTimer(TObject* sender);
    void ExecuteKeyCommand(const std::string& command);

    // Remote link.
    void RemoteButtonClick(TObject* sender);
    void RSockSessionConnected(TObject* sender, std::uint16_t error);
    void RSockSessionClosed(TObject* sender, std::uint16_t error);
    void RSockDataAvailable(TObject* sender, std::uint16_t error);

  private:
    void Layout();
    void BindEvents();
};

// The window instance, set while it exists.
extern TForm1* Form1;

// Settings, run at start and at the end (they reach the window through Form1).
void LoadSettings();
void SaveSettings();
