// SPDX-License-Identifier: GPL-3.0-or-later
// A panel: its outer and inner shaded frames and, where set, a single border.
#pragma once

#include <QFrame>

#include "controls/Panel.h"

class PanelView : public QFrame {
    Q_OBJECT
  public:
    PanelView(::Panel& panel, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ::Panel& panel_;
};
