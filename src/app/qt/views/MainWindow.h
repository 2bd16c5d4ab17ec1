// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: a fixed-size client area of the surface's size
// holding one view per control, its frame centred on the desktop when first
// shown.
#pragma once

#include <QWidget>
#include <functional>
#include <unordered_map>

#include "app/WindowControls.h"
#include "eventloop/HandlerGuard.h"

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    MainWindow(WindowControls& controls, HandlerGuard& guard);

    // The view of a control, or nullptr for a control without one.
    QWidget* ViewOf(const Control& control) const;

    // Runs when the operator closes the window, before it hides.
    std::function<void()> OnClose;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildViews(Control& parent, QWidget* parentView, HandlerGuard& guard);
    void LinkLabels();

    std::unordered_map<const Control*, QWidget*> views_;
    bool placed_ = false;
};
