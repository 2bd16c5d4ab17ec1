// SPDX-License-Identifier: GPL-3.0-or-later
// A control whose look is a caption: the base of labels, group boxes and panels.
#pragma once

#include <string>

#include "controls/Control.h"

class CaptionedControl : public Control {
  public:
    using Control::Control;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) {
        if (caption == caption_) {
            return;
        }
        caption_ = caption;
        Changed();
    }

  private:
    std::string caption_;
};
