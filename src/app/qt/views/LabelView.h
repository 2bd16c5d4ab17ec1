// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a label's caption in its font, top-left aligned on the parent's
// background. Screen readers read its text.
#pragma once

#include <QLabel>
#include <QPalette>

#include "app/qt/views/ViewScale.h"
#include "controls/Label.h"

class LabelView : public QLabel, public ScaledView {
    Q_OBJECT
  public:
    LabelView(Label& label, QWidget* parent);
    ~LabelView() override;

    void SetScale(int percent) override;

  private:
    void ShowColor();
    void Sync();

    Label& label_;
    QFont font_;
    int scale_ = 100;
    QPalette inherited_;
    Rgb shownColor_ = ColorNone;
};
