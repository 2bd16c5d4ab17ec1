// SPDX-License-Identifier: GPL-3.0-or-later
// Runs posted work on the Qt GUI thread, from its event loop, one event per
// post. Post may be called from any thread.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "eventloop/UiPoster.h"

class QtUiPoster : public UiPoster {
  public:
    // Must be made on the GUI thread: the work runs on the thread it is
    // made on. Work still pending when it is freed is dropped.
    QtUiPoster();
    ~QtUiPoster() override;

    void Post(std::function<void()> work) override;

  private:
    std::unique_ptr<QObject> receiver_;
};
