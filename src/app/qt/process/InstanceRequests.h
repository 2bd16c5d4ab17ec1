// SPDX-License-Identifier: GPL-3.0-or-later
// Answers what a later start asks through the claim, on the window's
// thread: a raise brings the window out of its minimised state, raised and
// activated; a close ends the program as the system's end-of-session
// request does, its settings saved. The claim's thread only posts; requests
// that come while one of their kind is still pending are taken as that one.
#pragma once

#include <atomic>
#include <functional>

#include "app/InstanceClaim.h"
#include "eventloop/adapters/QtUiPoster.h"

class QWidget;

class InstanceRequests {
  public:
    // Made on the window's thread; listens until it goes.
    InstanceRequests(InstanceClaim& claim, QWidget& window, std::function<void()> close);
    ~InstanceRequests();
    InstanceRequests(const InstanceRequests&) = delete;
    InstanceRequests& operator=(const InstanceRequests&) = delete;

  private:
    void Raise();
    void Close();

    InstanceClaim& claim_;
    QWidget& window_;
    std::function<void()> close_;
    QtUiPoster ui_;
    std::atomic<bool> raisePending_{false};
    std::atomic<bool> closePending_{false};
};
