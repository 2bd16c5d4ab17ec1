// SPDX-License-Identifier: GPL-3.0-or-later
// A panel: its outer and inner shaded frames and, where set, a single border.
#pragma once

#include <QFrame>

#include "app/qt/views/ViewScale.h"
#include "controls/Panel.h"

class PanelView : public QFrame, public ScaledView {
    Q_OBJECT
  public:
    PanelView(::Panel& panel, QWidget* parent);

    void SetScale(int percent) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ::Panel& panel_;
    int scale_ = 100;
};
