/*
 * Builds the window's widgets from the tree of controls. BuildViews walks the tree and records
 * each view under its control in views_; LinkLabels then uses that map, so it has to run after
 * every view exists. Closing is passed on through OnClose, and the first show centres the window.
 */
#include "app/qt/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "app/qt/Glyphs.h"
#include "app/qt/GroupBoxView.h"
#include "app/qt/SpeedButtonView.h"
#include "app/qt/ViewFactory.h"
#include "app/qt/ViewLook.h"

MainWindow::MainWindow(WindowSurface& ui, HandlerGuard& guard) : QWidget(nullptr) {
    InstallSpeedButtonAccessibility();
    InstallGroupBoxAccessibility();
    setObjectName(QString::fromStdString(ui.window.Name()));
    setWindowTitle(QString::fromStdString(ui.window.Caption()));
    setWindowIcon(ProgramIcon());
    setPalette(WindowPalette());
    setAutoFillBackground(true);
    setFont(ToQFont(ui.window.Font));
    setFixedSize(WindowSurface::ClientWidth, WindowSurface::ClientHeight);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    views_[&ui.window] = this;
    BuildViews(ui.window, this, guard);
    LinkLabels();
}

// A label beside a drop-down list names it for screen readers.
void MainWindow::LinkLabels() {
    for (const auto& [control, view] : views_) {
        if (qobject_cast<QComboBox*>(view) == nullptr) {
            continue;
        }
        const Label* label = NeighbourLabel(*control);
        // A missing label or a label without a view both end as a null pointer here, and the list
        // simply gets no buddy.
        if (auto* labelView = qobject_cast<QLabel*>(label ? ViewOf(*label) : nullptr)) {
            labelView->setBuddy(view);
        }
    }
}

// Parents are created before their children, which need the parent's widget. A control for which
// CreateView returns null is skipped together with everything below it.
void MainWindow::BuildViews(Control& parent, QWidget* parentView, HandlerGuard& guard) {
    for (Control* child : parent.Children()) {
        QWidget* view = CreateView(*child, guard, parentView);
        if (view == nullptr) {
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

// The handler runs before the event is accepted, while the window is still there; the close is
// then accepted whatever the handler did.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (OnClose) {
        OnClose();
    }
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows, such as after hiding, keep the position the window has by then.
    if (placed_) {
        return;
    }
    placed_ = true;
    const QScreen* desktop = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (desktop == nullptr) {
        return;
    }
    // The frame size includes the title bar. A 500 by 330 frame on a free area of 1920 by 1080 at
    // the origin lands at (710, 375).
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                             desktop->availableGeometry())
             .topLeft());
}
