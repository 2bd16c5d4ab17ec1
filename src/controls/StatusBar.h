// SPDX-License-Identifier: GPL-3.0-or-later
// A status bar with one simple panel.
#pragma once

#include <string>

#include "controls/Control.h"

class StatusBar : public Control {
  public:
    using Control::Control;

    const std::string& SimpleText() const { return text_; }
    void SetSimpleText(const std::string& text) {
        if (text == text_) {
            return;
        }
        text_ = text;
        Changed();
    }

  private:
    std::string text_;
};
