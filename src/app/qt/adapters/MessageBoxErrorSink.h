// SPDX-License-Identifier: GPL-3.0-or-later
// Shows an error that escaped a handler in a modal error box.
#pragma once

#include "eventloop/HandlerGuard.h"

class MessageBoxErrorSink : public ErrorSink {
  public:
    void ShowError(const std::string& caption, const std::string& message) override;
};
