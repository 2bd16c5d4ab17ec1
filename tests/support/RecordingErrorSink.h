// SPDX-License-Identifier: GPL-3.0-or-later
// Records the error boxes the program would show.
#pragma once

#include <string>
#include <vector>

#include "eventloop/HandlerGuard.h"

class RecordingErrorSink : public ErrorSink {
  public:
    struct Box {
        std::string caption;
        std::string message;
    };
    std::vector<Box> boxes;
    void ShowError(const std::string& caption, const std::string& message) override {
        boxes.push_back({caption, message});
    }
};
