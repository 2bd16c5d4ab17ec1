// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LinkMonitor.h"

#include <string>

namespace {

PortStatus StatusOf(const PortBinding& binding) {
    if (binding.IsOpen()) {
        return {PortStatus::Link::Open, binding.Chosen(), {}};
    }
    const std::string wanted = binding.Wanted();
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
    if (status_.server == ServerStatus::Gone) {
        backShown_.SetEnabled(true);
        return ServerStatus::Back;
    }
    return status_.server == ServerStatus::Back && backShown_.Enabled() ? ServerStatus::Back
                                                                        : ServerStatus::Joined;
}

void LinkMonitor::Refresh() {
    status_.output = StatusOf(parts_.output);
    status_.input = StatusOf(parts_.input);
    status_.server = ServerNow();
    status_.remote = parts_.remote.State();
    status_.remoteWhy = parts_.remote.RefusedWhy();
    status_.web = parts_.web;
    status_.settings = parts_.settings.Trouble();
    if (status_.output.link == PortStatus::Link::Open) {
        status_.nothingSent = false;
    }
    Show();
}

void LinkMonitor::Answered(SendResult result) {
    const bool nothingSent = result == SendResult::NotSent && !parts_.output.IsOpen();
    if (nothingSent == status_.nothingSent) {
        return;
    }
    status_.nothingSent = nothingSent;
    Show();
}

void LinkMonitor::TellUnclaimed(const std::string& why) {
    status_.unclaimed = why;
    Show();
}

void LinkMonitor::TellSaved(const std::string& failure) {
    if (failure == status_.unsaved) {
        return;
    }
    status_.unsaved = failure;
    Show();
}

void LinkMonitor::Show() {
    const LinkWords words = DescribeLinks(status_);
    parts_.panel.SetText(words.brief, words.full);
}
