// A panel: its outer and inner bevels and, where set, a single border.
#pragma once

#include <QFrame>

#include "controls/Panel.h"

class PanelView : public QFrame {
    Q_OBJECT
  public:
    PanelView(TPanel& panel, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TPanel& panel_;
};
