// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LinkMonitor.h"

#include <string>

namespace {

// Collects the state of the ports, sound server, remote, web and settings file into one
// LinkStatus, keeps it in the model and writes it as words on two panels. Each update copies the
// stored status, changes its own fields and hands the copy to Show, so fields set by the other
// updates survive. The stored status is also an input: a server's return is recognised by
// comparing it with the look before.
PortStatus StatusOf(const PortBinding& binding) {
    if (binding.IsOpen()) {
        return {PortStatus::Link::Open, binding.Chosen(), {}};
    }
    const std::string wanted = binding.Wanted();
    // Tested before the wanted name, so an unreachable MIDI system is told even when no device was
    // ever chosen.
    if (!binding.Unreachable().empty()) {
        return {PortStatus::Link::NoMidiSystem, wanted, binding.Unreachable()};
    }
    if (wanted.empty()) {
        return {};
    }
    return {binding.WantedListed() ? PortStatus::Link::CannotOpen : PortStatus::Link::Absent,
            wanted,
            {}};
}

}  // namespace

LinkMonitor::LinkMonitor(const LinkMonitorParts& parts)
    : parts_(parts), backShown_("LinkServerBack", parts.timers, parts.guard) {
    backShown_.SetInterval(BackShownFor);
    backShown_.OnTimeout = [this] {
        // Disabled before Refresh, because ServerNow answers Back for as long as this timer is
        // enabled.
        backShown_.SetEnabled(false);
        Refresh();
    };
}

ServerStatus LinkMonitor::ServerNow() {
    switch (parts_.system.Server()) {
        case MidiSystem::ServerLink::None:
            return ServerStatus::None;
        case MidiSystem::ServerLink::Gone:
            return ServerStatus::Gone;
        case MidiSystem::ServerLink::Joined:
            break;
    }
    // Status() still holds the previous look here, since Refresh stores its copy only at the end.
    // Gone followed by Joined gives Back and starts the 10000 ms; later looks stay at Back until
    // the timeout's own look gives Joined.
    if (Status().server == ServerStatus::Gone) {
        backShown_.SetEnabled(true);
        return ServerStatus::Back;
    }
    return Status().server == ServerStatus::Back && backShown_.Enabled() ? ServerStatus::Back
                                                                         : ServerStatus::Joined;
}

void LinkMonitor::Refresh() {
    LinkStatus status = Status();
    status.output = StatusOf(parts_.output);
    status.input = StatusOf(parts_.input);
    status.server = ServerNow();
    status.remote = parts_.remote.State();
    status.remoteWhy = parts_.remote.RefusedWhy();
    status.web = parts_.web;
    status.settings = parts_.settings.Trouble();
    if (status.output.link == PortStatus::Link::Open) {
        status.nothingSent = false;
    }
    Show(status);
}

void LinkMonitor::Answered(SendResult result) {
    // An unsent verb counts only while the output is closed, and the next answer that was sent
    // withdraws the notice.
    const bool nothingSent = result == SendResult::NotSent && !parts_.output.IsOpen();
    if (nothingSent == Status().nothingSent) {
        return;
    }
    LinkStatus status = Status();
    status.nothingSent = nothingSent;
    Show(status);
}

void LinkMonitor::TellUnclaimed(const std::string& why) {
    LinkStatus status = Status();
    status.unclaimed = why;
    Show(status);
}

void LinkMonitor::TellSaved(const std::string& failure) {
    // A repeat of the same outcome stops here; a new reason, or the empty string after a failure,
    // goes on to the panels.
    if (failure == Status().unsaved) {
        return;
    }
    LinkStatus status = Status();
    status.unsaved = failure;
    Show(status);
}

void LinkMonitor::Show(const LinkStatus& status) {
    parts_.model.SetLinks(status);
    const LinkWords words = DescribeLinks(status);
    parts_.panel.SetText(words.brief, words.full);
    const LinkWords web = DescribeWeb(status.web);
    parts_.webPanel.SetText(web.brief, web.full);
}
