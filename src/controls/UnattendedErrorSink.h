// SPDX-License-Identifier: GPL-3.0-or-later
// Where errors go when nobody may be there to answer an error box, as when
// the system ends the program: each one is written as a line to a stream
// (the program's stderr) and shown in the status bar, and nothing waits.
#pragma once

#include <ostream>

#include "controls/StatusBar.h"
#include "eventloop/HandlerGuard.h"

class UnattendedErrorSink : public ErrorSink {
  public:
    UnattendedErrorSink(StatusBar& statusBar, std::ostream& log)
        : statusBar_(statusBar), log_(log) {}

    void ShowError(const std::string& caption, const std::string& message) override;

  private:
    StatusBar& statusBar_;
    std::ostream& log_;
};
