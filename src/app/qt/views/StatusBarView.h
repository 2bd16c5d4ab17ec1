// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar: its one simple panel showing SimpleText in the system's font.
#pragma once

#include <QLabel>

#include "controls/StatusBar.h"

class StatusBarView : public QLabel {
    Q_OBJECT
  public:
    StatusBarView(StatusBar& bar, QWidget* parent);
    ~StatusBarView() override;

  private:
    void Sync();

    StatusBar& bar_;
};
