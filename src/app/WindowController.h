// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the control surface, the MIDI ports, the recorder model
// with its drawing on the controls, the commands every surface asks and
// one piece per subsystem, declared in the order they depend on each other.
// WindowController builds them, turns the controls' gestures into commands
// (Bind), and runs the window's start and end.
#pragma once

#include <functional>

#include "app/LinkMonitor.h"
#include "app/Platform.h"
#include "app/WindowControls.h"
#include "commands/RecorderCommands.h"
#include "input/KeyCommands.h"
#include "input/RemoteLink.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/PortBinding.h"
#include "midi/PortWatch.h"
#include "midi/Recorder.h"
#include "model/ReceivedInput.h"
#include "model/RecorderDrawing.h"
#include "model/RecorderModel.h"
#include "recording/DeviceChoice.h"
#include "recording/MachineConfig.h"
#include "settings/SaveScheduler.h"
#include "settings/SavedDevices.h"
#include "settings/SavedLocates.h"
#include "settings/SavedPorts.h"
#include "settings/SavedSettings.h"
#include "settings/WindowPlacement.h"
#include "transport/LocateMemories.h"
#include "transport/TimecodeWatch.h"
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

    // A key the window previews before any control sees it, and its
    // release (0: the window lost the keyboard).
    void OnKeyPress(char& key) { keys.OnKeyDown(key); }
    void OnKeyRelease(char key) { keys.OnKeyUp(key); }

    Platform& platform;
    MidiOutputPort output;
    MidiInputPort input;
    OutputPortBinding outputBinding{platform.midi, output};
    InputPortBinding inputBinding{platform.midi, input};
    WindowControls controls;
    MmcSender sender{output};
    Recorder recorder{sender};
    RecorderModel model;
    RecorderDrawing drawing;
    MachineConfig config{model};
    RecorderCommands commands;
    TimecodeWatch timecodeWatch;
    ReceivedInput received;
    LocateMemories locates;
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
    WebRemote web;
    LinkMonitor links;
    // Shows the web remote's window; set by the window's side.
    std::function<void()> OpenWebRemoteWindow;

  private:
    void Bind();
    void BindTransport();
    void BindKeys();
    void OnStopPress(MouseButton button);

    // The second press of a double click turns a track or lights ">" again
    // with no click to follow; its release ends the gesture as a click does.
    bool trackDoubleClicked_ = false;
    bool captureDoubleClicked_ = false;
};
