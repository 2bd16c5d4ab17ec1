// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ContextMenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// Opens the menu for a right click and for the keys. The window systems
// that also turn a key into a context-menu request (xcb for the Menu key,
// Windows for both keys) send it after the key, marked as from the
// keyboard: the key has opened the menu already, so that request is dropped.
class ContextMenuOpener : public QObject {
  public:
    ContextMenuOpener(Control& control, HandlerGuard& guard, QWidget& view)
        : QObject(&view), control_(control), guard_(guard), view_(view) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool shiftF10 = key->key() == Qt::Key_F10 &&
                                  (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
            if (key->key() != Qt::Key_Menu && !shiftF10) {
                return false;
            }
            if (!key->isAutoRepeat()) {
                Open(view_.rect().center());
            }
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            if (request->reason() != QContextMenuEvent::Keyboard) {
                Open(request->pos());
            }
            return true;
        }
        return false;
    }

  private:
    void Open(const QPoint& at) {
        auto* menu = new QMenu(&view_);
        menu->setObjectName(QString::fromStdString(control_.Name() + ".Menu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const Control::MenuCommand& command : control_.ContextMenu) {
            const auto run = command.run;
            menu->addAction(QString::fromStdString(command.text), &view_,
                            [this, run] { guard_.Run(run); });
        }
        menu->popup(view_.mapToGlobal(at));
    }

    Control& control_;
    HandlerGuard& guard_;
    QWidget& view_;
};

}  // namespace

void InstallContextMenu(Control& control, HandlerGuard& guard, QWidget& view) {
    if (control.ContextMenu.empty()) {
        return;
    }
    // Children that have no menu of their own pass the request and the keys
    // up to here.
    view.installEventFilter(new ContextMenuOpener(control, guard, view));
}
