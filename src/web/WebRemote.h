// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote as the window runs it: off by default, turned on and off
// from the window (kept in the settings file as "WebRemote", 1 for on, with
// the address in "WebRemoteAddress") or for one run from the command line.
// The digests of the paired tokens are kept in "WebRemoteTokenDigests", so
// that a phone stays paired from run to run until the operator revokes.
// Those of "WebRemotePairings" were tokens held as cookies, which browsers
// sent to every port of the host: they are dropped, and their phones pair
// once more.
// While on, the window's state goes to every page whenever it changes, at
// most once per PublishInterval, and what a page asks is done by the same
// controller calls as the window's buttons make.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/TimerDriver.h"
#include "recording/RecordModes.h"
#include "recording/TrackArming.h"
#include "settings/SettingsMembers.h"
#include "transport/LocateMemories.h"
#include "transport/TransportPanel.h"
#include "web/SnapshotSource.h"
#include "web/WebServer.h"
#include "web/WebStatus.h"

struct WebRemoteParts {
    WebServer& server;
    const SnapshotSource& snapshots;
    TransportPanel& transport;
    LocateMemories& locates;
    TrackArming& arming;
    RecordModes& recordModes;
    TimerFactory& timers;
    HandlerGuard& guard;
};

class WebRemote : public SettingsMembers {
  public:
    // One frame of 30 fps time code.
    static constexpr int PublishInterval = 33;  // milliseconds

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
    void RevokeAll();
    // Off, at the window's end.
    void Stop();

    const WebStatus& Status() const { return status_; }
    // Runs on every change of Status.
    std::function<void()> OnStatusChange;

    // What a page asked for.
    void Apply(const WebCommand& command);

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
    void PublishIfChanged();

    WebRemoteParts parts_;
    WebAddress address_;
    std::optional<WebAddress> forThisRun_;
    bool wanted_ = false;
    WebStatus status_;
    // The code the server reported last; it may come before Start returns.
    std::string code_;
    Timer publish_;
    std::optional<RemoteSnapshot> published_;
    std::vector<std::string> pairings_;
};
