// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote as the window runs it: off by default, turned on and off
// from the window (kept in the settings file as "WebRemote", 1 for on, with
// the address in "WebRemoteAddress") or for one run from the command line.
// The digests of the paired tokens are kept in "WebRemoteTokenDigests", so
// that a phone stays paired from run to run until the operator revokes.
// Those of "WebRemotePairings" were tokens held as cookies, which browsers
// sent to every port of the host: they are dropped, and their phones pair
// once more.
// While on, the recorder model goes to every page when it changes: the
// first change after a frame that sent nothing right after the handler
// that made it, the changes that follow at most once per FrameInterval. What a page
// asks is done by the same commands as the window's buttons ask.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/RecorderCommands.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/TimerDriver.h"
#include "model/RecorderModel.h"
#include "settings/SettingsMembers.h"
#include "web/RemoteSnapshot.h"
#include "web/WebServer.h"
#include "web/WebStatus.h"

struct WebRemoteParts {
    WebServer& server;
    RecorderModel& model;
    RecorderCommands& commands;
    TimerFactory& timers;
    HandlerGuard& guard;
};

class WebRemote : public SettingsMembers {
  public:
    // One frame of 30 fps time code.
    static constexpr int FrameInterval = 33;  // milliseconds

    explicit WebRemote(const WebRemoteParts& parts);
    ~WebRemote() override;
    WebRemote(const WebRemote&) = delete;
    WebRemote& operator=(const WebRemote&) = delete;

    // Turns it on at restore, whatever the settings file says, on this
    // address, without keeping either in the file.
    void OnForThisRun(const WebAddress& address) { forThisRun_ = address; }

    void Restore(SettingsFile& file) override;
    void Save(SettingsFile& file) override;

    // The window's menu: on when off, off when on or failed.
    void Toggle();
    // The web remote's window: on or off, on this address, kept for the next
    // runs over a choice of the command line. A new address while on listens
    // there instead, with a new code.
    void Choose(bool on, const WebAddress& address);
    // Where it listens when on.
    WebAddress Address() const { return forThisRun_.value_or(address_); }
    void RevokeAll();
    // Off, at the window's end.
    void Stop();

    const WebStatus& Status() const { return status_; }
    // Runs on every change of Status.
    std::function<void()> OnStatusChange;

    // What a page asked for, and what came of it.
    WebAnswer Apply(const WebCommand& command);

  private:
    // What the settings file holds, as a restore would take it.
    struct Kept {
        bool wanted = false;
        WebAddress address;
        std::vector<std::string> pairings;
        // Pairings of an older run, kept in a way no longer read, that a
        // save empties.
        bool cookiePairingsLeft = false;
    };
    static Kept KeptIn(SettingsFile& file);

    void TurnOn();
    void TurnOff();
    void SetStatus(WebStatus status);
    void OnModelChange();
    void OnFrameEnd();
    SendResult Flip(RecordMode mode);
    // Sent, or why not.
    WebAnswer Told(SendResult sent) const;
    WebAnswer Told(std::optional<SendResult> sent) const;
    // Whether it sent anything.
    bool PublishIfChanged();

    WebRemoteParts parts_;
    WebAddress address_;
    std::optional<WebAddress> forThisRun_;
    bool wanted_ = false;
    WebStatus status_;
    // The code the server reported last; it may come before Start returns.
    std::string code_;
    // Runs once the handler that changed the model has ended.
    Timer soon_;
    // Runs while changes keep coming, once a frame.
    Timer frame_;
    bool changed_ = false;
    std::optional<RemoteSnapshot> published_;
    std::vector<std::string> pairings_;
};
