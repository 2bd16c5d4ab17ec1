// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/InstanceRequests.h"

#include <QWidget>

#include <utility>

// The claim's callback sets a flag and posts, and Raise or Close later runs through ui_ and clears
// that flag, so three quick raises cost one call.
InstanceRequests::InstanceRequests(InstanceClaim& claim, QWidget& window,
                                   std::function<void()> close)
    : claim_(claim), window_(window), close_(std::move(close)) {
    claim_.Listen([this](InstanceRequest request) {
        if (request == InstanceRequest::Raise) {
            if (!raisePending_.exchange(true)) {
                ui_.Post([this] { Raise(); });
            }
        } else if (!closePending_.exchange(true)) {
            ui_.Post([this] { Close(); });
        }
    });
}

InstanceRequests::~InstanceRequests() {
    // The callback captures this, so listening stops before the members it uses are destroyed.
    claim_.StopListening();
}

void InstanceRequests::Raise() {
    // Cleared before the work, so a request arriving during it posts another call.
    raisePending_ = false;
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void InstanceRequests::Close() {
    closePending_ = false;
    close_();
}
