// Paints a speed button and hands Qt's mouse input to it. Qt delivers a
// double click as press, release, double click, release; the double-click
// event takes the place of the second press. The button never takes focus.
#pragma once

#include <QWidget>

#include "controls/SpeedButton.h"

class SpeedButtonView : public QWidget {
    Q_OBJECT
  public:
    SpeedButtonView(SpeedButton& button, QWidget* parent);
    ~SpeedButtonView() override;

    SpeedButton& Button() const { return button_; }
    // The name a screen reader announces: the caption, else the text of the
    // label beside the button, else the hint.
    QString AccessibleName() const;
    void SetLabelText(const QString& text) { labelText_ = text; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Sync();

    SpeedButton& button_;
    QString labelText_;
    bool hot_ = false;
    bool wasDown_ = false;
};

// Makes speed buttons known to screen readers as checkable buttons whose
// checked state is Down.
void InstallSpeedButtonAccessibility();
