// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/RaiseOnRequest.h"

#include <QWidget>

// Turns each request heard through the claim into a Raise() posted to the window's thread, with
// pending_ as the flag both sides share.
RaiseOnRequest::RaiseOnRequest(InstanceClaim& claim, QWidget& window)
    : claim_(claim), window_(window) {
    claim_.Listen([this] {
        if (!pending_.exchange(true)) {
            ui_.Post([this] { Raise(); });
        }
    });
}

RaiseOnRequest::~RaiseOnRequest() {
    claim_.StopListening();
}

void RaiseOnRequest::Raise() {
    // Cleared before the window calls, so a request that comes during them posts a new Raise().
    pending_ = false;
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
}
