// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "app/qt/adapters/FrameExtents.h"
#include "app/qt/views/Glyphs.h"
#include "app/qt/views/GroupBoxView.h"
#include "app/qt/views/SpeedButtonView.h"
#include "app/qt/views/ViewFactory.h"
#include "app/qt/views/ViewLook.h"

MainWindow::MainWindow(WindowControls& controls, HandlerGuard& guard) : QWidget(nullptr) {
    InstallSpeedButtonAccessibility();
    InstallGroupBoxAccessibility();
    setObjectName(QString::fromStdString(controls.window.Name()));
    setWindowTitle(QString::fromStdString(controls.window.Caption()));
    setWindowIcon(ProgramIcon());
    setPalette(WindowPalette());
    setAutoFillBackground(true);
    setFont(ToQFont(controls.window.Font));
    setFixedSize(WindowControls::ClientWidth, WindowControls::ClientHeight);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    views_[&controls.window] = this;
    BuildViews(controls.window, this, guard);
    LinkLabels();
}

// A label beside a drop-down list names it for screen readers.
void MainWindow::LinkLabels() {
    for (const auto& [control, view] : views_) {
        if (qobject_cast<QComboBox*>(view) == nullptr) {
            continue;
        }
        const Label* label = NeighbourLabel(*control);
        if (auto* labelView = qobject_cast<QLabel*>(label ? ViewOf(*label) : nullptr)) {
            labelView->setBuddy(view);
        }
    }
}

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

void MainWindow::closeEvent(QCloseEvent* event) {
    if (OnClose) {
        OnClose();
    }
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) {
        return;
    }
    placed_ = true;
    const QScreen* desktop = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (desktop == nullptr) {
        return;
    }
    // Before the window is mapped an X11 manager has not put its frame
    // around it yet, so frameGeometry() is the bare window; the manager can
    // tell the frame it will add. The client area is then placed inside the
    // centred frame: for a window placed after it exists, Qt asks the
    // manager for static gravity, which leaves the client area where it is
    // asked to be with the frame around it. setGeometry() rather than
    // move(), which offsets by whatever frame Qt believes in at the time.
    if (const std::optional<QMargins> frame = WindowFrameExtents(*this)) {
        const QRect framed = QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter, size().grownBy(*frame), desktop->availableGeometry());
        setGeometry(QRect(framed.topLeft() + QPoint(frame->left(), frame->top()), size()));
        return;
    }
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                             desktop->availableGeometry())
             .topLeft());
}
