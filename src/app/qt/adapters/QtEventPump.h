// SPDX-License-Identifier: GPL-3.0-or-later
// The event loop as a waiting handler sees it: handle what is pending or
// sleep until the next event, and tell whether the program is closing.
#pragma once

#include <QObject>

#include "eventloop/EventPump.h"

class QtEventPump : public QObject, public EventPump {
    Q_OBJECT
  public:
    QtEventPump();

    void ProcessPendingEvents() override;
    bool Terminated() const override { return terminated_; }

    // The window is closing: every wait ends after its current event.
    void Terminate() { terminated_ = true; }

  private:
    bool terminated_ = false;
};
