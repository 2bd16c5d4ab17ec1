// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list over a combo box control. Opening the list first lets the
// control refill it; picking an item hands the index to the control, and a
// list closed without a pick tells the control so. With no item selected the
// control's text shows in place of one. Notes are greyed. A text too long
// for the box is shortened in the middle, so its start and end both show,
// and the tooltip gives it whole.
#pragma once

#include <QComboBox>

#include "app/qt/views/ViewScale.h"
#include "controls/ComboBox.h"
#include "eventloop/HandlerGuard.h"

class ScaledIndicatorStyle;

class ComboBoxView : public QComboBox, public ScaledView {
    Q_OBJECT
  public:
    ComboBoxView(ComboBox& combo, HandlerGuard& guard, QWidget* parent);
    ~ComboBoxView() override;

    void showPopup() override;
    // The text the box paints: the one shown, shortened in the middle when
    // it does not fit.
    QString PaintedText() const;

    // Above 100 % the arrow is drawn at the scale, not at the style's size.
    void SetScale(int percent) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ScaledIndicatorStyle* arrow_;
    void Sync();
    void SyncToolTip();
    // The text shown in the box, and the room it has there.
    QString ShownText() const;
    int TextRoom() const;
    // Once, before the list first opens: its rows' shortening and the watch
    // on its close.
    void PrepareList();
    // After the list has closed: the control hears of a close without a pick.
    void AfterListClosed();
    // Greys the control's notes, so the list cannot pick them.
    void MarkNotes();

    ComboBox& combo_;
    HandlerGuard& guard_;
    bool syncing_ = false;
    bool picked_ = false;
    bool listPrepared_ = false;
};
