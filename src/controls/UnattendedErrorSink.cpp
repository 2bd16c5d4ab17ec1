// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/UnattendedErrorSink.h"

// Logs caption and message, flushed at once, then shows the message alone.
void UnattendedErrorSink::ShowError(const std::string& caption, const std::string& message) {
    log_ << caption << ": " << message << std::endl;
    statusBar_.SetSimpleText(message);
}
