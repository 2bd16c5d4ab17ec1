// SPDX-License-Identifier: GPL-3.0-or-later
// The window's zoom keys: Ctrl++ (or Ctrl+=, the same key unshifted) a step
// larger, Ctrl+- a step smaller, Ctrl+0 back to the layout's own size. A
// step is a quarter of that size; a step larger stops where the window would
// no longer fit on its screen. The window is resized, and its views follow
// the size as after a resize by the operator.
#pragma once

#include <QObject>

class MainWindow;

class WindowZoom : public QObject {
    Q_OBJECT
  public:
    explicit WindowZoom(MainWindow& window);

    static constexpr int StepPercent = 25;

    void ZoomIn();
    void ZoomOut();
    void ZoomReset();

    // The largest scale at which the framed window fits on its screen.
    int RoomOnScreen() const;

  private:
    void ZoomTo(int percent);

    MainWindow& window_;
};
