// SPDX-License-Identifier: GPL-3.0-or-later
// Gathers the state of every link (see LinkStatus) and shows it in its
// part of the status bar. It looks again whenever something may have
// changed: after the start, after each look of the port watch, after a pick
// in a selector, on every change of the remote, and after every verb asked
// of the recorder. A sound server that is back is told for BackShownFor.
#pragma once

#include <string>

#include "controls/StatusPanel.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/TimerDriver.h"
#include "input/RemoteLink.h"
#include "midi/MidiOutputPort.h"
#include "midi/MidiSystem.h"
#include "midi/PortBinding.h"
#include "model/LinkStatus.h"
#include "model/RecorderModel.h"
#include "settings/SettingsFile.h"
#include "web/WebStatus.h"

struct LinkMonitorParts {
    MidiSystem& system;
    const PortBinding& output;
    const PortBinding& input;
    const RemoteLink& remote;
    const WebStatus& web;
    const SettingsFile& settings;
    StatusPanel& panel;
    StatusPanel& webPanel;
    TimerFactory& timers;
    HandlerGuard& guard;
    // Where the links' state is kept.
    RecorderModel& model;
};

class LinkMonitor {
  public:
    static constexpr int BackShownFor = 10000;  // milliseconds

    explicit LinkMonitor(const LinkMonitorParts& parts);

    // Looks at every link and shows what has changed. The ports are told
    // as their bindings last saw them: no device list is read, so that the
    // device numbers stay as the last list gave them.
    void Refresh();
    // What a verb asked of the recorder came to.
    void Answered(SendResult result);
    // This start could make no claim on its settings file, for this reason:
    // a second start would run beside it.
    void TellUnclaimed(const std::string& why);
    // How the last save of a change went: empty when it was saved,
    // otherwise why not.
    void TellSaved(const std::string& failure);

    const LinkStatus& Status() const { return parts_.model.Links(); }

  private:
    ServerStatus ServerNow();
    void Show(const LinkStatus& status);

    LinkMonitorParts parts_;
    Timer backShown_;
};
