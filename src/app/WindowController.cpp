// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowController.h"

#include <functional>

namespace {

// Builds the parts of the window and joins them. Events of the controls go to the commands, the
// model or the part concerned, while the state of the links comes back through LinkMonitor to the
// status bar. Construction registers the parts to be saved and binds the handlers; Start then sets
// the defaults, restores the saved settings and takes the first look at the links, and Finish
// stops the web part and saves. Many handlers hold the controller's address, so it must stay in
// place while they can run.
DrawnControls DrawnOf(WindowControls& c) {
    return {{&c.transport.rewind, &c.transport.stop, &c.transport.fastForward, &c.transport.play,
             &c.transport.record},
            c.tracks.buttons,
            {&c.commands.allInput, &c.commands.autoInput, &c.commands.rehearse},
            c.timecode.group,
            {&c.timecode.hours, &c.timecode.minutes, &c.timecode.seconds, &c.timecode.frames},
            c.locates.memories,
            c.tracks.machines,
            c.statusBar,
            c.configChoice};
}

}  // namespace

// Members are built in the order the class declares them, whatever the order written here. A part
// that another one uses while being built must be declared earlier, as web must be before links,
// which is given web.Status(). That call has to yield a reference to a lasting object, because
// LinkMonitorParts keeps a reference that every Refresh reads again.
WindowController::WindowController(Platform& platform)
    : platform(platform),
      output(platform.midi),
      input(platform.midi, platform.poster, platform.timers, platform.guard),
      controls(outputBinding, inputBinding),
      drawing(DrawnOf(controls), model),
      commands(model, recorder, config, platform.timers, platform.guard),
      timecodeWatch(model, platform.timers, platform.guard),
      received(input, model, timecodeWatch),
      locates(model, platform.prompts),
      deviceChoice(recorder, platform.prompts),
      keys(model, commands, platform.timers, platform.guard),
      remote(controls.commands.remote, keys, platform.sockets, platform.timers, platform.guard),
      savedPorts({outputBinding, inputBinding, model}),
      savedDevices(recorder),
      savedLocates(locates),
      portWatch({platform.midi, platform.poster, platform.timers, platform.guard, outputBinding,
                 inputBinding}),
      web({platform.web, model, commands, platform.timers, platform.guard}),
      links({platform.midi, outputBinding, inputBinding, remote, web.Status(), platform.settings,
             controls.links, controls.webLink, platform.timers, platform.guard, model}) {
    LayOut(controls);
    saved.Keep(savedPlacement);
    saved.Keep(savedPorts);
    saved.Keep(savedDevices);
    saved.Keep(savedLocates);
    saved.Keep(web);
    // A change is passed from saved to saving, and the outcome comes back through OnSaved to the
    // status bar. An empty failure clears an earlier notice.
    saved.OnChange = [this] { saving.Changed(); };
    saving.OnSaved = [this](const std::string& failure) { links.TellSaved(failure); };
    Bind();
}

// The lamps of RW, STOP, FF, PLAY and REC and of the switches are the
// model's: a left press turns them over there. A click asks the command,
// bound to it directly where the click adds nothing to it; the press and
// release of the wind buttons run the jog of a configuration that winds by
// locating.
void WindowController::BindTransport() {
    WindowControls::Transport& t = controls.transport;
    const std::array<std::pair<SpeedButton*, Lamp>, 5> lamps{{{&t.rewind, Lamp::Rewind},
                                                              {&t.stop, Lamp::Stop},
                                                              {&t.fastForward, Lamp::FastForward},
                                                              {&t.play, Lamp::Play},
                                                              {&t.record, Lamp::Record}}};
    for (const auto& [button, lamp] : lamps) {
        // The capture copies the lamp into the handler, which runs long after the loop and its
        // array are gone.
        button->OnLatch = [this, lamp = lamp] { model.ToggleLamp(lamp); };
    }
    t.rewind.OnClick = std::bind_front(&RecorderCommands::Rewind, &commands);
    t.rewind.OnMouseDown = [this](MouseButton) { commands.Jog().OnRewindPress(); };
    // Both wind buttons share this release call: the direction is told to the jog at the press, so
    // the release needs none.
    t.rewind.OnMouseUp = [this](MouseButton) { commands.Jog().OnWindRelease(); };
    t.stop.OnMouseDown = [this](MouseButton button) { OnStopPress(button); };
    // Unlike the press, the release does not ask which mouse button it was: the lamps go out for
    // each of them.
    t.stop.OnMouseUp = [this](MouseButton) { commands.ReleaseLamps(); };
    t.fastForward.OnClick = std::bind_front(&RecorderCommands::FastForward, &commands);
    t.fastForward.OnMouseDown = [this](MouseButton) { commands.Jog().OnFastForwardPress(); };
    t.fastForward.OnMouseUp = [this](MouseButton) { commands.Jog().OnWindRelease(); };
    t.play.OnClick = std::bind_front(&RecorderCommands::Play, &commands);
    // Recording needs a double click; a single click only puts the lamps out.
    t.record.OnClick = std::bind_front(&RecorderCommands::ReleaseLamps, &commands);
    t.record.OnDoubleClick = std::bind_front(&RecorderCommands::Record, &commands);
    t.eject.OnClick = [this] {
        commands.Eject();
        // Eject is not among the lamps latched above, so its handler raises the button itself.
        controls.transport.eject.SetDown(false);
    };
}

// A left press stops, and ends a running jog where it is; a right press
// unthreads the tape.
void WindowController::OnStopPress(MouseButton button) {
    // With each button named and no default, compilers that check enum switches can warn when a
    // new value has no case.
    switch (button) {
        case MouseButton::Left:
            commands.Stop();
            commands.Jog().End();
            break;
        case MouseButton::Right:
            commands.Unthread();
            break;
        case MouseButton::Middle:
            break;
    }
}

// Return and Space on a focused button ask what its click asks, and
// Shift+Return what its double click or right press asks, through the
// commands rather than the mouse's handlers; Return on a memory locates.
void WindowController::BindKeys() {
    WindowControls::Transport& t = controls.transport;
    // A key click brings no press and release pair for the jog, so the keys ask Wind with a
    // direction instead: -1 for rewind, +1 for fast forward.
    t.rewind.OnKeyClick = [this] { commands.Wind(-1); };
    // The same two steps in the same order as a left press in OnStopPress; a change to one belongs
    // in the other too.
    t.stop.OnKeyClick = [this] {
        commands.Stop();
        commands.Jog().End();
    };
    t.stop.OnKeyAlternate = [this] { commands.Unthread(); };
    t.fastForward.OnKeyClick = [this] { commands.Wind(+1); };
    t.play.OnKeyClick = [this] { commands.Play(); };
    t.record.OnKeyClick = [this] { commands.ReleaseLamps(); };
    t.record.OnKeyAlternate = [this] { commands.Record(); };
    t.eject.OnKeyClick = [this] { commands.Eject(); };
    for (std::size_t slot = 0; slot < controls.tracks.buttons.size(); ++slot) {
        // One command stands for the mouse's two steps, where the press turns the arming over in
        // the model and the click sends it.
        controls.tracks.buttons[slot].OnKeyClick = [this, slot] { commands.ToggleTrack(slot); };
    }
    WindowControls::Commands& c = controls.commands;
    for (const auto& [button, mode] : std::array<std::pair<SpeedButton*, RecordMode>, 3>{
             {{&c.allInput, RecordMode::AllInput},
              {&c.autoInput, RecordMode::AutoInput},
              {&c.rehearse, RecordMode::Rehearse}}}) {
        button->OnKeyClick = [this, mode = mode] {
            // No press has turned the lamp over here, so the wish is the opposite of what it
            // shows: a lit AutoInput asks for false. The mouse's click in Bind passes the lamp as
            // it stands, because OnLatch has already turned it. Swapping the two forms would ask
            // for the state already in force.
            commands.SetRecordMode(mode, !model.ModeLit(mode));
        };
    }
    c.remote.OnKeyClick = [this] { remote.OnRemoteClick(); };
    c.armAll.OnKeyClick = [this] { commands.ArmAll(); };
    c.safe.OnKeyClick = [this] { commands.SafeAll(); };
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        controls.locates.capture[row].OnKeyClick = [this, row] { commands.Capture(row); };
        controls.locates.memories[row].OnReturn = [this, row] { commands.LocateMemory(row); };
    }
}

void WindowController::Bind() {
    BindTransport();
    BindKeys();

    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        SpeedButton& capture = controls.locates.capture[row];
        capture.OnClick = [this, row] {
            commands.Capture(row);
            controls.locates.capture[row].SetDown(false);
        };
        // A double click only sets a flag. The next release of a capture button takes the flag,
        // clears it and raises that button, without asking for another capture.
        capture.OnDoubleClick = [this] { captureDoubleClicked_ = true; };
        capture.OnMouseUp = [this, row](MouseButton) {
            if (captureDoubleClicked_) {
                captureDoubleClicked_ = false;
                controls.locates.capture[row].SetDown(false);
            }
        };
        TimecodeSpinEdit& memory = controls.locates.memories[row];
        memory.OnDoubleClick = [this, row] { commands.LocateMemory(row); };
        // A step stores the new time of its row and asks no command of the recorder; locating
        // takes the double click above or Return.
        memory.OnStep = [this, row](int value) { locates.SetTime(row, value); };
        memory.ContextMenu = {{"Name\u2026", [this, row] { locates.AskName(row); }}};
    }

    // A track's press turns its arming over; the click sends it. A release
    // away from the button sends nothing: the next send carries it.
    for (std::size_t slot = 0; slot < controls.tracks.buttons.size(); ++slot) {
        SpeedButton& track = controls.tracks.buttons[slot];
        track.OnLatch = [this, slot] { model.ToggleTrack(slot); };
        track.OnClick = std::bind_front(&RecorderCommands::SendArming, &commands);
        // The flag moves the sending to the release that follows a double click. An ordinary
        // release finds it clear and leaves the sending to OnClick.
        track.OnDoubleClick = [this] { trackDoubleClicked_ = true; };
        track.OnMouseUp = [this](MouseButton) {
            if (trackDoubleClicked_) {
                trackDoubleClicked_ = false;
                commands.SendArming();
            }
        };
    }
    controls.commands.armAll.OnClick = [this] {
        commands.ArmAll();
        controls.commands.armAll.SetDown(false);
    };
    controls.commands.safe.OnClick = [this] {
        commands.SafeAll();
        controls.commands.safe.SetDown(false);
    };
    controls.configChoice.OnClick = [this](int index) {
        // The model takes the index before savedPorts is told, so a save made on that notice finds
        // the new configuration.
        model.SetConfiguration(index);
        savedPorts.Changed();
    };
    controls.configChoice.ContextMenu = {{"MMC Device IDs\u2026", [this] { deviceChoice.Ask(); }}};

    // A switch's click asks for what its lamp shows once the press turned it
    // over; only the echo lights it again.
    const std::array<std::pair<SpeedButton*, RecordMode>, 3> switches{
        {{&controls.commands.allInput, RecordMode::AllInput},
         {&controls.commands.autoInput, RecordMode::AutoInput},
         {&controls.commands.rehearse, RecordMode::Rehearse}}};
    for (const auto& [button, mode] : switches) {
        button->OnLatch = [this, mode = mode] { model.ToggleMode(mode); };
        button->OnClick = [this, mode = mode] {
            commands.SetRecordMode(mode, model.ModeLit(mode));
        };
    }
    controls.commands.remote.OnClick = [this] { remote.OnRemoteClick(); };
    const auto openWebWindow = [this] {
        // The opener may be unset; then the menu item and a click on the web part of the status
        // bar, which share this handler, do nothing.
        if (OpenWebRemoteWindow) {
            OpenWebRemoteWindow();
        }
    };
    controls.commands.remote.ContextMenu = {{"Web Remote\u2026", openWebWindow},
                                            {"Revoke Web Pairings", [this] { web.RevokeAll(); }}};
    controls.webLink.OnClick = openWebWindow;

    // An answer of the recorder touches only the nothing-sent notice. The handlers below run a
    // full Refresh, because a change in a port, the remote or the web can alter several fields at
    // once.
    recorder.OnAnswered = std::bind_front(&LinkMonitor::Answered, &links);
    remote.OnStateChange = [this] { links.Refresh(); };
    web.OnStatusChange = [this] {
        // Placed first, with room for the web part unless its state is Off, so that Refresh writes
        // its words into the new arrangement.
        PlaceStatusParts(controls, web.Status().state != WebStatus::State::Off);
        links.Refresh();
    };
    portWatch.OnRechecked = [this] { links.Refresh(); };
    // A pick alters both what the status bar tells and what is to be saved, so both are notified.
    controls.ports.output.OnPicked = [this] {
        links.Refresh();
        savedPorts.Changed();
    };
    controls.ports.input.OnPicked = [this] {
        links.Refresh();
        savedPorts.Changed();
    };
}

void WindowController::Start() {
    platform.guard.Run([this] {
        // The defaults go in before Restore; in the other order they would overwrite a
        // configuration that it had put back.
        model.SetConfiguration(FirstConfiguration);
        model.SetPosition({});
        keys.Reset();
    });
    platform.guard.Run([this] { saved.Restore(); });
    // Looks last, so that the first status shown describes the ports as the restored settings left
    // them.
    platform.guard.Run([this] { links.Refresh(); });
}

void WindowController::Finish() {
    // The web part is itself one of the parts kept in saved, so it is stopped first and the final
    // save comes after anything that stopping changes.
    platform.guard.Run([this] { web.Stop(); });
    platform.guard.Run([this] { saving.SaveNow(); });
}
