// SPDX-License-Identifier: GPL-3.0-or-later
// A spin edit: an edit field showing the control's text and two arrow
// buttons. Holding an arrow repeats its step after 400 ms, then every 100 ms;
// Up and Down step the same way while the field has the focus. A click in
// the field reports the caret position it lands on. The field's text is only
// a display: any edit of it is undone from the control. A title (a memory's
// name) shows in small letters over the text, cut in the middle when it is
// longer than the field, the text below it; the tool tip gives it whole.
#pragma once

#include <QString>
#include <QWidget>

#include "app/qt/views/ViewScale.h"
#include "controls/SpinEdit.h"
#include "eventloop/HandlerGuard.h"

class QLabel;
class QLineEdit;
class QToolButton;
class ScaledIndicatorStyle;

class SpinEditView : public QWidget, public ScaledView {
    Q_OBJECT
  public:
    SpinEditView(SpinEdit& spin, HandlerGuard& guard, QWidget* parent);
    ~SpinEditView() override;

    QLineEdit* Field() const { return field_; }
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }
    // The title as drawn now; empty when there is none.
    QString ShownTitle() const;

    void SetScale(int percent) override;

    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Arrange();
    void SyncTitle();
    void Step(int direction);
    void SyncNames();
    void Sync();

    SpinEdit& spin_;
    HandlerGuard& guard_;
    QLineEdit* field_;
    QToolButton* up_;
    QToolButton* down_;
    // The arrows drawn at the scale.
    ScaledIndicatorStyle* arrows_;
    QLabel* title_;
    bool afterDoubleClick_ = false;
    int scale_ = 100;
    QString toolTip_;
};
