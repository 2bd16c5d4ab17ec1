// SPDX-License-Identifier: GPL-3.0-or-later
// A radio group: the group frame with one radio button per item, arranged in
// one column below the caption. Choosing an item with the mouse or the arrow
// keys hands the choice to the control, which also learns which item has
// the focus (for Return and Space).
#pragma once

#include <QGroupBox>
#include <vector>

#include "app/qt/views/ViewScale.h"
#include "controls/RadioGroup.h"
#include "eventloop/HandlerGuard.h"

class QRadioButton;
class ScaledIndicatorStyle;

class RadioGroupView : public QGroupBox, public ScaledView {
    Q_OBJECT
  public:
    RadioGroupView(RadioGroup& group, HandlerGuard& guard, QWidget* parent);
    ~RadioGroupView() override;

    QRadioButton* Item(int index) const;
    void SetScale(int percent) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Arrange();
    void Sync();

    RadioGroup& group_;
    HandlerGuard& guard_;
    std::vector<QRadioButton*> items_;
    // The items' dots, drawn at the scale.
    ScaledIndicatorStyle* dots_;
    int scale_ = 100;
};
