// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: a client area holding one view per control,
// first shown where the placement says (its frame centred on the desktop
// when it names no place on a screen). The operator sizes it by its border
// or with the zoom keys; the layout is drawn at the largest scale that fits
// the client area, centred in it, so it keeps its proportions at any size.
// While the window stands normal (neither maximized, minimized nor full
// screen), the placement follows its position and scale. Tab visits the
// controls in the order the layout gives; the window starts with the focus
// on none of them, so the space bar plays until a control is chosen.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/WindowControls.h"
#include "app/qt/views/WindowZoom.h"
#include "eventloop/HandlerGuard.h"
#include "settings/WindowPlacement.h"

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    MainWindow(WindowControls& controls, WindowPlacement& placement, HandlerGuard& guard);

    // The client area at scale 1.
    static QSize LayoutSize() {
        return {WindowControls::ClientWidth, WindowControls::ClientHeight};
    }
    // The scale the layout is drawn at, in per cent.
    int ScalePercent() const { return scale_; }
    WindowZoom& Zoom() { return zoom_; }

    // The view of a control, or nullptr for a control without one.
    QWidget* ViewOf(const Control& control) const;

    // Runs when the operator closes the window, before it hides.
    std::function<void()> OnClose;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void BuildViews(Control& parent, QWidget* parentView, HandlerGuard& guard);
    void LinkLabels();
    void OrderTabStops(const std::vector<Control*>& order);
    // Gives every view its bounds and font at the scale, the window's own
    // views moved by the offset of the layout in the client area.
    void DrawAt(int percent, QPoint offset);
    bool StandsNormal() const;
    void KeepPosition();

    std::unordered_map<const Control*, QWidget*> views_;
    WindowPlacement& placement_;
    WindowZoom zoom_{*this};
    int scale_ = WindowPlacement::MinScalePercent;
    QPoint offset_;
    bool placed_ = false;
    // Where the window first stood, when it was centred there.
    std::optional<QPoint> centredAt_;
};
