// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar: its one simple panel showing SimpleText in the system's font.
#pragma once

#include <QLabel>

#include "app/qt/views/ViewScale.h"
#include "controls/StatusBar.h"

class StatusBarView : public QLabel, public ScaledView {
    Q_OBJECT
  public:
    StatusBarView(StatusBar& bar, QWidget* parent);
    ~StatusBarView() override;

    void SetScale(int percent) override;

  private:
    void SetMargins(int percent);
    void Sync();

    StatusBar& bar_;
};
