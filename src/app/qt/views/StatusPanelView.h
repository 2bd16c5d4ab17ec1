// SPDX-License-Identifier: GPL-3.0-or-later
// A part of the status bar: its text, cut with an ellipsis where it is wider
// than the panel, and the whole story as the tool tip. A screen reader gets
// the uncut text as the name and the story as the description, and hears of
// each change. A panel that acts on a click keeps its short text whole.
// The panel's bounds may change while the window runs: a panel of no width
// is hidden.
#pragma once

#include <QLabel>

#include "app/qt/views/ViewScale.h"
#include "controls/StatusPanel.h"
#include "eventloop/HandlerGuard.h"

class StatusPanelView : public QLabel, public ScaledView {
    Q_OBJECT
  public:
    StatusPanelView(StatusPanel& panel, HandlerGuard& guard, QWidget* parent);
    ~StatusPanelView() override;

    void SetScale(int percent) override { percent_ = percent; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // The zoom gives the panel its bounds before its font: the text is cut
    // again for the font it is drawn in.
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Sync();

    StatusPanel& panel_;
    HandlerGuard& guard_;
    int percent_ = 100;
    // The panel's bounds in layout pixels when it was last placed; the
    // window places it at every scale.
    QRect layoutBounds_;
};
