// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a speed button and hands Qt's mouse input to it. Qt delivers a
// double click as press, release, double click, release; the double-click
// event takes the place of the second press. Tab gives the button the focus,
// drawn as a dotted frame inside its edge; a click leaves the focus where it
// was, so that the keypad's keys keep going where they went.
#pragma once

#include <QWidget>

#include "app/qt/views/ViewScale.h"
#include "controls/SpeedButton.h"
#include "eventloop/HandlerGuard.h"

class SpeedButtonView : public QWidget, public ScaledView {
    Q_OBJECT
  public:
    SpeedButtonView(SpeedButton& button, HandlerGuard& guard, QWidget* parent);
    ~SpeedButtonView() override;

    SpeedButton& Button() const { return button_; }
    HandlerGuard& Guard() const { return guard_; }
    // What the button is painted with now: its face (the lamp's colour
    // while lit) and its caption's colour, readable on that face.
    QColor FaceColor() const;
    QColor CaptionColor() const;
    QFont CaptionFont() const;
    // The name a screen reader announces: the button's accessible name, else
    // its caption, else the text of the label beside it, else the tool tip.
    QString AccessibleName() const;
    void SetLabelText(const QString& text) { labelText_ = text; }
    void SetScale(int percent) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Sync();
    void SyncToolTip();

    SpeedButton& button_;
    HandlerGuard& guard_;
    QString labelText_;
    bool hot_ = false;
    bool wasDown_ = false;
    int scale_ = 100;
};

// Makes speed buttons known to screen readers as checkable buttons whose
// checked state is Down.
void InstallSpeedButtonAccessibility();
