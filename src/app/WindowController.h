// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the control surface, the MIDI ports and one controller
// per subsystem, declared in the order they depend on each other. WindowController
// builds them, binds the controls' events to the controllers, and runs the
// window's start and end; everything else happens in the controllers.
#pragma once

#include "app/LinkMonitor.h"
#include "app/Platform.h"
#include "app/WindowControls.h"
#include "app/WindowSnapshot.h"
#include "input/KeyCommands.h"
#include "input/RemoteLink.h"
#include "midi/InputDecoder.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/MmcSender.h"
#include "midi/PortBinding.h"
#include "midi/PortWatch.h"
#include "midi/Recorder.h"
#include "recording/ConfigurationCaptions.h"
#include "recording/DeviceChoice.h"
#include "recording/MachineConfig.h"
#include "recording/RecordModes.h"
#include "recording/TrackArming.h"
#include "settings/SaveScheduler.h"
#include "settings/SavedDevices.h"
#include "settings/SavedLocates.h"
#include "settings/SavedPorts.h"
#include "settings/SavedSettings.h"
#include "settings/WindowPlacement.h"
#include "transport/LocateMemories.h"
#include "transport/TimecodeDisplay.h"
#include "transport/TimecodeWatch.h"
#include "transport/TransportPanel.h"
#include "transport/WindJog.h"
#include "web/WebRemote.h"

class WindowController {
  public:
    explicit WindowController(Platform& platform);
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    // Shows the configuration, clears the position and direct entry, then
    // restores the saved ports, configuration and window placement. From
    // then on every change of a kept value is saved shortly after.
    void Start();
    // Turns the web remote off, then saves the settings, the window placement
    // with them, while every control still exists.
    void Finish();

    // A key the window previews before any control sees it.
    void OnKeyPress(char& key) { keys.OnKey(key); }
    // What a message from the recorder changes on the window.
    void ShowRecorderInput(const RecorderInput& received);

    Platform& platform;
    MidiOutputPort output;
    MidiInputPort input;
    OutputPortBinding outputBinding{platform.midi, output};
    InputPortBinding inputBinding{platform.midi, input};
    WindowControls controls;
    MmcSender sender{output};
    Recorder recorder{sender};
    MachineConfig config{controls.configChoice};
    TimecodeDisplay timecode;
    WindJog jog;
    TransportPanel transport;
    TimecodeWatch timecodeWatch;
    LocateMemories locates;
    TrackArming arming;
    ConfigurationCaptions configCaptions;
    RecordModes recordModes;
    DeviceChoice deviceChoice;
    KeyCommands keys;
    RemoteLink remote;
    // Kept up to date by the window's view while it stands on the desktop.
    WindowPlacement placement;
    SavedWindowPlacement savedPlacement{placement};
    SavedPorts savedPorts;
    SavedDevices savedDevices;
    SavedLocates savedLocates;
    SavedSettings saved{platform.settings};
    SaveScheduler saving{saved, platform.timers, platform.guard};
    PortWatch portWatch;
    // Reads the links of the monitor below only once the window has started.
    WindowSnapshot snapshot{controls, timecodeWatch, locates, links};
    WebRemote web;
    LinkMonitor links;

  private:
    void Bind();
};
