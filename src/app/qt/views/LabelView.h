// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a label's caption in its font, top-left aligned on the parent's
// background. Screen readers read its text.
#pragma once

#include <QLabel>

#include "controls/Label.h"

class LabelView : public QLabel {
    Q_OBJECT
  public:
    LabelView(Label& label, QWidget* parent);
    ~LabelView() override;

  private:
    void Sync();

    Label& label_;
    QFont font_;
};
