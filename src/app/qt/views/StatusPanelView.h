// SPDX-License-Identifier: GPL-3.0-or-later
// A part of the status bar: its text, cut with an ellipsis where it is wider
// than the panel, and the whole story as the tool tip. A screen reader gets
// the uncut text as the name and the story as the description, and hears of
// each change.
#pragma once

#include <QLabel>

#include "controls/StatusPanel.h"

class StatusPanelView : public QLabel {
    Q_OBJECT
  public:
    StatusPanelView(StatusPanel& panel, QWidget* parent);
    ~StatusPanelView() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Sync();

    StatusPanel& panel_;
};
