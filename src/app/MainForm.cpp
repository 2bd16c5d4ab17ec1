// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainForm.h"

namespace {

// Merges several lambdas into one object that has all of their call operators, so std::visit can
// pick the right one by the type of the value it finds.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Lets Overloaded{...} work out its template arguments from the lambdas in the braces, whose types
// cannot be written out by name.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list. ui
// therefore has to be declared before the parts that are handed its controls, such as timecode,
// jog and transport.
MainForm::MainForm(Platform& platform_)
    : platform(platform_),
      output(platform_.midi),
      input(platform_.midi, platform_.ui, platform_.guard),
      ui(platform_.midi),
      timecode({ui.timecode.hours, ui.timecode.minutes, ui.timecode.seconds, ui.timecode.frames},
               recorder),
      jog(ui.transport.rewind, ui.transport.fastForward, timecode, config, platform_.timers,
          platform_.guard),
      transport({ui.transport.rewind, ui.transport.stop, ui.transport.fastForward,
                 ui.transport.play, ui.transport.record, ui.transport.eject},
                recorder, config, jog),
      locates(ui.locates.capture, ui.locates.memories, timecode, recorder),
      arming(ui.tracks.buttons, ui.commands.armAll, ui.commands.safe, recorder, config),
      configCaptions(ui.tracks.machines, ui.tracks.buttons, ui.statusBar, config),
      recordModes({ui.commands.allInput, ui.commands.autoInput, ui.commands.rehearse}, recorder),
      keys(timecode, transport, arming, config, recorder, platform_.timers, platform_.guard),
      remote(ui.commands.remote, keys, platform_.pump, platform_.sockets, platform_.timers,
             platform_.guard),
      saved({platform_.settings, ui.ports.output, output, ui.ports.input, input, ui.configChoice}),
      portWatch({platform_.midi, platform_.ui, platform_.timers, platform_.guard, ui.ports.output,
                 ui.ports.input}) {
    LayOut(ui);
    // The selectors keep the addresses of this form's own ports, and the handlers set in Bind
    // capture this. The form must therefore stay where it was built; a copied or moved one would
    // still point at the old object.
    ui.ports.output.Port = &output;
    ui.ports.input.Port = &input;
    Bind();
}

// Connects the controls to the parts that do the work; the handlers only forward. A wind button
// serves two parts: its press and release go to jog, its click to transport.
void MainForm::Bind() {
    WindowSurface::Transport& t = ui.transport;
    t.rewind.OnClick = [this] { transport.OnRewindClick(); };
    t.rewind.OnMouseDown = [this](MouseButton) { jog.OnRewindPress(); };
    t.rewind.OnMouseUp = [this](MouseButton) { jog.OnWindRelease(); };
    // STOP acts on press and release and has no click handler. It is also the one button whose
    // handler is told which mouse button was used.
    t.stop.OnMouseDown = [this](MouseButton button) { transport.OnStopPress(button); };
    t.stop.OnMouseUp = [this](MouseButton) { transport.OnStopRelease(); };
    t.fastForward.OnClick = [this] { transport.OnFastForwardClick(); };
    t.fastForward.OnMouseDown = [this](MouseButton) { jog.OnFastForwardPress(); };
    t.fastForward.OnMouseUp = [this](MouseButton) { jog.OnWindRelease(); };
    t.play.OnClick = [this] { transport.OnPlay(); };
    t.record.OnClick = [this] { transport.OnRecordClick(); };
    t.record.OnDoubleClick = [this] { transport.OnRecordDoubleClick(); };
    t.eject.OnClick = [this] { transport.OnEject(); };
    // transport is given jog when it is built, so jog cannot be given transport in the same way.
    // This callback is the way back.
    jog.OnEndAtZero = [this] { transport.ReleaseAll(); };

    // row is captured by value, so each handler keeps its own number after the loop has moved on.
    // A capture by reference would be left pointing at a variable that is gone.
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        SpeedButton& capture = ui.locates.capture[row];
        capture.OnClick = [this, row] { locates.Capture(row); };
        capture.OnDoubleClick = [this] { locates.OnCaptureDoubleClick(); };
        capture.OnMouseUp = [this, row](MouseButton) { locates.OnCaptureRelease(row); };
        ui.locates.memories[row].OnDoubleClick = [this, row] { locates.Locate(row); };
    }

    // All track buttons share the same handlers, and none of them passes on which track was hit;
    // arming was given the whole set of buttons at construction.
    for (TrackButton& track : ui.tracks.buttons) {
        track.OnClick = [this] { arming.OnTrackClick(); };
        track.OnDoubleClick = [this] { arming.OnTrackDoubleClick(); };
        track.OnMouseUp = [this](MouseButton) { arming.OnTrackRelease(); };
    }
    ui.commands.armAll.OnClick = [this] { arming.ArmAll(); };
    ui.commands.safe.OnClick = [this] { arming.SafeAll(); };
    ui.configChoice.OnClick = [this] { configCaptions.Show(); };

    ui.commands.allInput.OnClick = [this] { recordModes.OnAllInput(); };
    ui.commands.autoInput.OnClick = [this] { recordModes.OnAutoInput(); };
    ui.commands.rehearse.OnClick = [this] { recordModes.OnRehearse(); };
    ui.commands.remote.OnClick = [this] { remote.OnRemoteClick(); };

    input.OnMidiInput = [this](const MidiMessage& message) {
        ShowRecorderInput(DecodeInput(message));
    };
}

// Sends one decoded message to the part that shows it. std::visit needs a handler for each
// alternative, so a new kind of input does not compile until it is handled here. std::monostate
// stands for a message with nothing to show.
void MainForm::ShowRecorderInput(const RecorderInput& received) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [this](const QuarterFrameInput& q) { timecode.ApplyQuarterFrame(q.data); },
                   [this](const FullFrameInput& f) {
                       // A full frame brings a whole position at once, where a quarter frame
                       // brings only a piece of one. The new position is applied first, then the
                       // transport buttons are released.
                       timecode.ApplyFullFrame(f);
                       transport.ReleaseAll();
                   },
                   [this](const TransportEchoInput& e) { transport.ShowEcho(e.command); },
                   [this](const SettingEchoInput& e) { recordModes.ShowEcho(e.field, e.value); },
               },
               received);
}

// Sets the starting state first and restores the saved settings after it, so that what was saved
// has the last word over what is set here.
void MainForm::Start() {
    platform.guard.Run([this] {
        configCaptions.Show();
        timecode.Position() = TimecodePosition{};
        keys.Reset();
    });
    platform.guard.Run([this] { saved.Restore(); });
}

// Saves from the ports, selectors and configuration choice that saved was given in the
// constructor, so it has to be called while the form still exists.
void MainForm::Finish() {
    platform.guard.Run([this] { saved.Save(); });
}
