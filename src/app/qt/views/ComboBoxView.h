// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list over a combo box control. Opening the list first lets the
// control refill it; picking an item hands the index to the control. With no
// item selected the control's text shows in place of one. Notes are greyed.
#pragma once

#include <QComboBox>

#include "controls/ComboBox.h"
#include "eventloop/HandlerGuard.h"

class ComboBoxView : public QComboBox {
    Q_OBJECT
  public:
    ComboBoxView(ComboBox& combo, HandlerGuard& guard, QWidget* parent);
    ~ComboBoxView() override;

    void showPopup() override;

  private:
    void Sync();
    // Greys the control's notes, so the list cannot pick them.
    void MarkNotes();

    ComboBox& combo_;
    HandlerGuard& guard_;
    bool syncing_ = false;
};
