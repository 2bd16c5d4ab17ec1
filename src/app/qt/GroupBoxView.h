// A group box: the etched frame and the caption. Its controls are child views.
#pragma once

#include <QGroupBox>

#include "controls/GroupBox.h"

class GroupBoxView : public QGroupBox {
    Q_OBJECT
  public:
    GroupBoxView(GroupBox& box, QWidget* parent);
    ~GroupBoxView() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Sync();

    GroupBox& box_;
};
