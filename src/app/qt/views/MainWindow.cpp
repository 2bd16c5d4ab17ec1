// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "app/qt/views/DesktopPlacement.h"
#include "app/qt/views/Glyphs.h"
#include "app/qt/views/GroupBoxView.h"
#include "app/qt/views/SpeedButtonView.h"
#include "app/qt/views/ViewFactory.h"
#include "app/qt/views/ViewLook.h"
#include "app/qt/views/ViewScale.h"

// Builds a tree of views that mirrors the tree of controls and keeps it laid out to suit the
// window's size. The constructor fills views_ through BuildViews before LinkLabels and
// OrderTabStops look views up in it. The first show applies the kept scale and place; after that
// resizeEvent picks the scale and has DrawAt lay out the views, while moves end in KeepPosition.
// Scale and position are written straight into the caller's WindowPlacement, which is held by
// reference and must outlive the window.
MainWindow::MainWindow(WindowControls& controls, WindowPlacement& placement, HandlerGuard& guard)
    : QWidget(nullptr), placement_(placement) {
    InstallSpeedButtonAccessibility();
    InstallGroupBoxAccessibility();
    setObjectName(QString::fromStdString(controls.window.Name()));
    setWindowTitle(QString::fromStdString(controls.window.Caption()));
    setWindowIcon(ProgramIcon());
    setPalette(WindowPalette());
    setAutoFillBackground(true);
    setFont(ToQFont(controls.window.Font));
    setMinimumSize(LayoutSize());
    setMaximumSize(Scaled(LayoutSize().width(), WindowPlacement::MaxScalePercent),
                   Scaled(LayoutSize().height(), WindowPlacement::MaxScalePercent));
    resize(LayoutSize());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The window is entered as the view of its own control, so that DrawAt finds a parent view for
    // the controls placed directly on it.
    views_[&controls.window] = this;
    BuildViews(controls.window, this, guard);
    LinkLabels();
    OrderTabStops(controls.tabOrder);
    // A click on the window's face takes the focus off every control again.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
}

// A view is a stop itself, or through the items it holds (a radio group).
void MainWindow::OrderTabStops(const std::vector<Control*>& order) {
    std::vector<QWidget*> stops;
    for (const Control* control : order) {
        QWidget* view = ViewOf(*control);
        if (view == nullptr) {
            continue;
        }
        if ((view->focusPolicy() & Qt::TabFocus) != 0) {
            stops.push_back(view);
            continue;
        }
        for (QWidget* item : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((item->focusPolicy() & Qt::TabFocus) != 0) {
                stops.push_back(item);
            }
        }
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Links neighbours from front to back: stops A, B, C give A to B, then B to C. Each call
        // places the second widget after the first, so the pairs have to follow the list. With
        // fewer than two stops nothing is linked.
        setTabOrder(stops[i - 1], stops[i]);
    }
}

// A label beside a drop-down list names it for screen readers.
void MainWindow::LinkLabels() {
    for (const auto& [control, view] : views_) {
        if (qobject_cast<QComboBox*>(view) == nullptr) {
            continue;
        }
        const Label* label = NeighbourLabel(*control);
        // The cast of a null pointer gives null, so a list without a neighbouring label and a
        // label without a view are both passed over here.
        if (auto* labelView = qobject_cast<QLabel*>(label ? ViewOf(*label) : nullptr)) {
            labelView->setBuddy(view);
        }
    }
}

void MainWindow::BuildViews(Control& parent, QWidget* parentView, HandlerGuard& guard) {
    for (Control* child : parent.Children()) {
        QWidget* view = CreateView(*child, guard, parentView);
        if (view == nullptr) {
            // Leaving out the children as well keeps the rule DrawAt relies on: a control in
            // views_ has its parent in views_ too.
            continue;
        }
        views_[child] = view;
        BuildViews(*child, view, guard);
    }
}

QWidget* MainWindow::ViewOf(const Control& control) const {
    const auto found = views_.find(&control);
    return found == views_.end() ? nullptr : found->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Comes before OnClose, so that a handler reading the placement finds the last position.
    KeepPosition();
    if (OnClose) {
        OnClose();
    }
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again, for instance after the window was hidden; only the first one places
    // it.
    if (placed_) {
        return;
    }
    placed_ = true;
    // A scale kept on a larger screen is limited to what this one has room for.
    const int percent = std::min(placement_.scalePercent, zoom_.RoomOnScreen());
    resize(Scaled(LayoutSize().width(), percent), Scaled(LayoutSize().height(), percent));
    const std::optional<WindowPosition> kept = placement_.position;
    if (kept) {
        PlaceOnDesktop(*this, QPoint(kept->left, kept->top));
        return;
    }
    // The moves of the centring itself keep nothing.
    placed_ = false;
    PlaceOnDesktop(*this, std::nullopt);
    placed_ = true;
    // Taken after the centring, as the mark by which KeepPosition tells whether the window was
    // moved since.
    centredAt_ = pos();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int percent = FittingScale(size(), LayoutSize());
    // The pixels left over are split evenly. A layout of 400 x 300 drawn at 200 per cent in a
    // window of 1000 x 600 takes 800 x 600 and gets the offset (100, 0).
    const QPoint offset((width() - Scaled(LayoutSize().width(), percent)) / 2,
                        (height() - Scaled(LayoutSize().height(), percent)) / 2);
    if (percent != scale_ || offset != offset_) {
        DrawAt(percent, offset);
    }
    // A maximized window is drawn larger, but the placement keeps the scale it had while normal.
    if (StandsNormal()) {
        placement_.scalePercent = scale_;
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    KeepPosition();
}

bool MainWindow::StandsNormal() const {
    return isVisible() && (windowState() &
                           (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

void MainWindow::KeepPosition() {
    // A window still where it was centred stands where the next start
    // centres it again: there is nothing to keep.
    if (placed_ && StandsNormal() && (placement_.position || pos() != centredAt_)) {
        placement_.position = WindowPosition{x(), y()};
    }
}

void MainWindow::DrawAt(int percent, QPoint offset) {
    const bool rescaled = percent != scale_;
    scale_ = percent;
    offset_ = offset;
    for (const auto& [control, view] : views_) {
        if (view == this) {
            continue;
        }
        // Geometry is relative to the parent view. Only views directly on the window are shifted;
        // deeper ones move along with their parents, and an offset on them would count twice.
        const bool onWindow = views_.at(control->Parent()) == this;
        view->setGeometry(ScaledBounds(*control, percent).translated(onWindow ? offset : QPoint()));
        if (!rescaled) {
            continue;
        }
        // The font goes before SetScale, which builds on it: a label view then puts in its own
        // fitted font, which a later setFont would overwrite, and a radio group measures its rows
        // by the new font.
        view->setFont(ToQFont(control->Font, percent));
        if (auto* scaled = dynamic_cast<ScaledView*>(view)) {
            scaled->SetScale(percent);
        }
    }
}
