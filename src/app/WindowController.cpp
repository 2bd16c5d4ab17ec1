// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowController.h"

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

WindowController::WindowController(Platform& platform)
    : platform(platform),
      output(platform.midi),
      input(platform.midi, platform.poster, platform.timers, platform.guard),
      controls(outputBinding, inputBinding),
      timecode({controls.timecode.hours, controls.timecode.minutes, controls.timecode.seconds,
                controls.timecode.frames},
               recorder),
      jog(controls.transport.rewind, controls.transport.fastForward, timecode, config,
          platform.timers, platform.guard),
      transport({controls.transport.rewind, controls.transport.stop, controls.transport.fastForward,
                 controls.transport.play, controls.transport.record, controls.transport.eject},
                recorder, config, jog),
      timecodeWatch(controls.timecode.group,
                    {controls.transport.rewind, controls.transport.fastForward,
                     controls.transport.play, controls.transport.record},
                    platform.timers, platform.guard),
      locates(controls.locates.capture, controls.locates.memories, timecode, recorder,
              platform.prompts),
      arming(controls.tracks.buttons, controls.commands.armAll, controls.commands.safe, recorder,
             config),
      configCaptions(controls.tracks.machines, controls.tracks.buttons, controls.statusBar, config),
      recordModes(
          {controls.commands.allInput, controls.commands.autoInput, controls.commands.rehearse},
          recorder),
      deviceChoice(recorder, platform.prompts),
      keys(timecode, transport, arming, config, recorder, platform.timers, platform.guard),
      remote(controls.commands.remote, keys, platform.sockets, platform.timers, platform.guard),
      savedPorts({outputBinding, inputBinding, controls.configChoice}),
      savedDevices(recorder),
      savedLocates(locates),
      portWatch({platform.midi, platform.poster, platform.timers, platform.guard, outputBinding,
                 inputBinding}),
      web({platform.web, snapshot, transport, locates, arming, recordModes, platform.timers,
           platform.guard}),
      links({platform.midi, outputBinding, inputBinding, remote, web.Status(), platform.settings,
             controls.links, platform.timers, platform.guard}) {
    LayOut(controls);
    saved.Keep(savedPlacement);
    saved.Keep(savedPorts);
    saved.Keep(savedDevices);
    saved.Keep(savedLocates);
    saved.Keep(web);
    saved.OnChange = [this] { saving.Changed(); };
    saving.OnSaved = [this](const std::string& failure) { links.TellSaved(failure); };
    Bind();
}

void WindowController::Bind() {
    WindowControls::Transport& t = controls.transport;
    t.rewind.OnClick = [this] { transport.OnRewindClick(); };
    t.rewind.OnMouseDown = [this](MouseButton) { jog.OnRewindPress(); };
    t.rewind.OnMouseUp = [this](MouseButton) { jog.OnWindRelease(); };
    t.stop.OnMouseDown = [this](MouseButton button) { transport.OnStopPress(button); };
    t.stop.OnMouseUp = [this](MouseButton) { transport.OnStopRelease(); };
    t.fastForward.OnClick = [this] { transport.OnFastForwardClick(); };
    t.fastForward.OnMouseDown = [this](MouseButton) { jog.OnFastForwardPress(); };
    t.fastForward.OnMouseUp = [this](MouseButton) { jog.OnWindRelease(); };
    t.play.OnClick = [this] { transport.OnPlay(); };
    t.record.OnClick = [this] { transport.OnRecordClick(); };
    t.record.OnDoubleClick = [this] { transport.OnRecordDoubleClick(); };
    t.eject.OnClick = [this] { transport.OnEject(); };
    jog.OnEndAtZero = [this] { transport.ReleaseAll(); };

    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        SpeedButton& capture = controls.locates.capture[row];
        capture.OnClick = [this, row] { locates.Capture(row); };
        capture.OnDoubleClick = [this] { locates.OnCaptureDoubleClick(); };
        capture.OnMouseUp = [this, row](MouseButton) { locates.OnCaptureRelease(row); };
        controls.locates.memories[row].OnDoubleClick = [this, row] { locates.Locate(row); };
        controls.locates.memories[row].ContextMenu = {
            {"Name\u2026", [this, row] { locates.AskName(row); }}};
    }

    for (TrackButton& track : controls.tracks.buttons) {
        track.OnClick = [this] { arming.OnTrackClick(); };
        track.OnDoubleClick = [this] { arming.OnTrackDoubleClick(); };
        track.OnMouseUp = [this](MouseButton) { arming.OnTrackRelease(); };
    }
    controls.commands.armAll.OnClick = [this] { arming.ArmAll(); };
    controls.commands.safe.OnClick = [this] { arming.SafeAll(); };
    controls.configChoice.OnClick = [this] {
        configCaptions.Show();
        savedPorts.Changed();
    };
    controls.configChoice.ContextMenu = {{"MMC Device IDs\u2026", [this] { deviceChoice.Ask(); }}};

    controls.commands.allInput.OnClick = [this] { recordModes.OnAllInput(); };
    controls.commands.autoInput.OnClick = [this] { recordModes.OnAutoInput(); };
    controls.commands.rehearse.OnClick = [this] { recordModes.OnRehearse(); };
    controls.commands.remote.OnClick = [this] { remote.OnRemoteClick(); };
    controls.commands.remote.ContextMenu = {{"Web Remote", [this] { web.Toggle(); }},
                                            {"Revoke Web Pairings", [this] { web.RevokeAll(); }}};

    recorder.OnAnswered = [this](SendResult result) { links.Answered(result); };
    remote.OnStateChange = [this] { links.Refresh(); };
    web.OnStatusChange = [this] { links.Refresh(); };
    portWatch.OnRechecked = [this] { links.Refresh(); };
    controls.ports.output.OnPicked = [this] {
        links.Refresh();
        savedPorts.Changed();
    };
    controls.ports.input.OnPicked = [this] {
        links.Refresh();
        savedPorts.Changed();
    };

    input.OnMidiInput = [this](const MidiMessage& message) {
        ShowRecorderInput(DecodeInput(message));
    };
}

void WindowController::ShowRecorderInput(const RecorderInput& received) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [this](const QuarterFrameInput& q) {
                       timecode.ApplyQuarterFrame(q.data);
                       timecodeWatch.OnTimecode(RateOfQuarterFrame(q.data));
                   },
                   [this](const FullFrameInput& f) {
                       timecode.ApplyFullFrame(f);
                       timecodeWatch.OnTimecode(f.rate);
                       transport.ReleaseAll();
                   },
                   [this](const TransportEchoInput& e) { transport.ShowEcho(e.command); },
                   [this](const SettingEchoInput& e) { recordModes.ShowEcho(e.field, e.value); },
               },
               received);
    timecodeWatch.FollowLamps();
}

void WindowController::Start() {
    platform.guard.Run([this] {
        configCaptions.Show();
        timecode.Position() = TimecodePosition{};
        keys.Reset();
    });
    platform.guard.Run([this] { saved.Restore(); });
    platform.guard.Run([this] { links.Refresh(); });
}

void WindowController::Finish() {
    platform.guard.Run([this] { web.Stop(); });
    platform.guard.Run([this] { saving.SaveNow(); });
}
