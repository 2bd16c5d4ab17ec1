// SPDX-License-Identifier: GPL-3.0-or-later
// Brings the window to the front each time a later start asks through the
// claim: out of its minimised state, raised and activated, on the window's
// thread. The claim's thread only posts; requests that come while one is
// still pending are taken as that one.
#pragma once

#include <atomic>

#include "app/InstanceClaim.h"
#include "eventloop/adapters/QtUiPoster.h"

class QWidget;

class RaiseOnRequest {
  public:
    // Made on the window's thread; listens until it goes.
    RaiseOnRequest(InstanceClaim& claim, QWidget& window);
    ~RaiseOnRequest();
    RaiseOnRequest(const RaiseOnRequest&) = delete;
    RaiseOnRequest& operator=(const RaiseOnRequest&) = delete;

  private:
    void Raise();

    InstanceClaim& claim_;
    QWidget& window_;
    QtUiPoster ui_;
    std::atomic<bool> pending_{false};
};
