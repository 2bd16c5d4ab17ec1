// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's questions as small dialogs over the window, modal to it
// only: asking returns at once and the event loop goes on. An accepted
// answer runs through the handler guard; a dialog closes itself when done.
// Named "TextPrompt" and "NumberPrompt"; the fields of the latter
// "NumberPrompt.0", "NumberPrompt.1", ...
#pragma once

#include <QPointer>
#include <QWidget>

#include "controls/Prompter.h"
#include "eventloop/HandlerGuard.h"

class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(HandlerGuard& guard) : guard_(guard) {}

    // The window the dialogs belong to; none until it is set.
    void SetWindow(QWidget* window) { window_ = window; }

    void AskText(const std::string& title, const std::string& label, const std::string& text,
                 std::function<void(const std::string&)> accepted) override;
    void AskNumbers(const std::string& title, const std::vector<NumberField>& fields,
                    std::function<void(const std::vector<int>&)> accepted) override;

  private:
    HandlerGuard& guard_;
    QPointer<QWidget> window_;
};
