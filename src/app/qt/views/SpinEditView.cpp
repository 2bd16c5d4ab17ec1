// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/SpinEditView.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "app/qt/views/ScaledIndicatorStyle.h"
#include "app/qt/views/ViewLook.h"

namespace {

// Presents a spin edit as a line edit with two arrow buttons, with the control as the one owner of
// the text. Clicks, typed characters and steps are caught in eventFilter or by the arrows and
// passed through the guard to the control; OnViewChange then leads to Sync, which copies names,
// title and text back into the widgets. Arrange places the parts whenever the size or scale
// changes and ends by fitting the title again. The control has to outlive the view, whose
// destructor clears the callback.
QToolButton* MakeArrow(Qt::ArrowType type, QWidget* parent) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(SpinEditView::RepeatDelayMs);
    arrow->setAutoRepeatInterval(SpinEditView::RepeatIntervalMs);
    return arrow;
}

}  // namespace

// Members are initialized in the order of their declaration, and title_ needs field_ as its
// parent, so field_ has to stay declared before it.
SpinEditView::SpinEditView(SpinEdit& spin, HandlerGuard& guard, QWidget* parent)
    : QWidget(parent),
      spin_(spin),
      guard_(guard),
      field_(new QLineEdit(this)),
      up_(MakeArrow(Qt::UpArrow, this)),
      down_(MakeArrow(Qt::DownArrow, this)),
      arrows_(new ScaledIndicatorStyle(this)),
      title_(new QLabel(field_)) {
    up_->setStyle(arrows_);
    down_->setStyle(arrows_);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(field_);
    field_->setFont(ToQFont(spin_.Font));
    // Menu, dragging and dropping would each be a way to edit the field past the control. With
    // this policy a request for a context menu goes on to the parent widget.
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setDragEnabled(false);
    field_->setAcceptDrops(false);
    QPalette pal = field_->palette();
    const QColor base = ToQColor(spin_.Color, pal);
    const QColor text = spin_.Font.Color == ColorWindowText ? pal.color(QPalette::ButtonText)
                                                            : ToQColor(spin_.Font.Color, pal);
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, ReadableOn(text, base));
    field_->setPalette(pal);
    field_->installEventFilter(this);
    // The title lies on top of the field; clicks on it have to reach the field to place the caret.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title_->setPalette(pal);
    title_->hide();
    up_->setAccessibleName(QStringLiteral("Up"));
    down_->setAccessibleName(QStringLiteral("Down"));

    // An arrow steps at its press and at every repeat; each repeat emits
    // pressed() again.
    connect(up_, &QToolButton::pressed, this, [this] { Step(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { Step(-1); });
    // textEdited comes from user edits only, not from setText, so the setText in Sync does not
    // call Sync again.
    connect(field_, &QLineEdit::textEdited, this, [this] { Sync(); });

    spin_.OnViewChange = [this] { Sync(); };
    Sync();
}

SpinEditView::~SpinEditView() {
    spin_.OnViewChange = nullptr;
}

void SpinEditView::Step(int direction) {
    // Focus moves before the step, so a spin edit that had it until now runs its Exit first. For
    // the Up and Down keys the field already has the focus and nothing moves.
    field_->setFocus(Qt::MouseFocusReason);
    guard_.Run([this, direction] {
        if (direction > 0) {
            spin_.UpClick();
        } else {
            spin_.DownClick();
        }
    });
}

// The field, which takes the focus, is named like the whole control; its
// text is the accessible value.
void SpinEditView::SyncNames() {
    const QString toolTip = QString::fromStdString(spin_.ToolTip);
    const QString name = QString::fromStdString(spin_.AccessibleName);
    // Sync runs at every change of the control; leaving early spares the widgets, and a screen
    // reader, names that are the same as before.
    if (toolTip == toolTip_ && name == accessibleName()) {
        return;
    }
    toolTip_ = toolTip;
    setToolTip(toolTip);
    field_->setToolTip(toolTip);
    setAccessibleName(name);
    setAccessibleDescription(toolTip);
    field_->setAccessibleName(name);
    field_->setAccessibleDescription(toolTip);
}

void SpinEditView::Sync() {
    SyncNames();
    SyncTitle();
    const QString text = QString::fromStdString(spin_.Text());
    // Setting the same text again would still drop the selection and move the caret.
    if (field_->text() == text) {
        return;
    }
    const int caret = field_->cursorPosition();
    field_->setText(text);
    // setText puts the caret at the end, so it goes back to where it was, or to the end of a
    // shorter text: a caret at 5 becomes 3 when three characters are left.
    field_->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
}

void SpinEditView::SetScale(int percent) {
    scale_ = percent;
    arrows_->SetScale(percent);
    // SetScale on the style only stores the number, so the arrows have to be told to repaint.
    up_->update();
    down_->update();
    Arrange();
}

QString SpinEditView::ShownTitle() const {
    // isHidden is true only after hide(), so a title counts as shown even while the window itself
    // is not yet visible.
    return title_->isHidden() ? QString() : title_->text();
}

// A titled field gives its upper third to the title: both take smaller
// letters than the text alone, so that the time keeps its whole height.
void SpinEditView::SyncTitle() {
    const QString title = QString::fromStdString(spin_.Title());
    TextFont textFont = spin_.Font;
    if (title.isEmpty()) {
        title_->hide();
        // Undoes the margin and the smaller font that an earlier title may have left.
        field_->setTextMargins(0, 0, 0, 0);
        field_->setFont(ToQFont(textFont, scale_));
        return;
    }
    TextFont titleFont = spin_.Font;
    // With a font Height of 12 the title gets 8 and the text 10, both before scaling.
    titleFont.Height = spin_.Font.Height * 2 / 3;
    textFont.Height = spin_.Font.Height - 2;
    field_->setFont(ToQFont(textFont, scale_));
    title_->setFont(ToQFont(titleFont, scale_));
    const int side = Scaled(3, scale_);
    const int top = Scaled(1, scale_);
    // Never negative, even while the field is narrower than its two side gaps. With gaps of 3, a
    // field of 80 leaves 74.
    const int room = std::max(0, field_->width() - 2 * side);
    // Measured after the title's font is set; the cut of the text and the margin below depend on
    // it too.
    const int height = title_->fontMetrics().height();
    title_->setGeometry(side, top, room, height);
    title_->setText(title_->fontMetrics().elidedText(title, Qt::ElideMiddle, room));
    // Slightly less than the title's line height, so the text's area reaches into the bottom of
    // the title's line.
    field_->setTextMargins(0, height - Scaled(3, scale_), 0, 0);
    title_->show();
}

void SpinEditView::resizeEvent(QResizeEvent* /*event*/) {
    Arrange();
}

void SpinEditView::Arrange() {
    const int arrowWidth = Scaled(15, scale_);
    const int half = height() / 2;
    field_->setGeometry(0, 0, width() - arrowWidth, height());
    up_->setGeometry(width() - arrowWidth, 0, arrowWidth, half);
    // Takes the odd pixel: a height of 21 gives 10 to the upper arrow and 11 to this one.
    down_->setGeometry(width() - arrowWidth, half, arrowWidth, height() - half);
    SyncTitle();
}

// Sees the field's events before the field does. Returning true keeps an event from it; a break
// lets the field handle it as usual.
bool SpinEditView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                break;
            }
            // The release that ends a double click is not a click of its own, so the control gets
            // no ClickAt for it.
            if (afterDoubleClick_) {
                afterDoubleClick_ = false;
                break;
            }
            // The field has to finish the click first, so that its caret and selection are final.
            // Calling event() directly goes past the event filter and so does not come back here.
            // A drag over characters 2 to 5 reports 2, the start of the selection.
            field_->event(event);
            const int caret =
                field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
            guard_.Run([this, caret] { spin_.ClickAt(caret); });
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                break;
            }
            afterDoubleClick_ = true;
            guard_.Run([this] { spin_.DoubleClickInput(); });
            return true;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up) {
                Step(+1);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                Step(-1);
                return true;
            }
            // Typed characters go to the control instead of the field, including those such as
            // Backspace that Qt gives as control characters. Tab has a text too, but has to pass
            // so that it can move the focus.
            if (!key->text().isEmpty() && key->key() != Qt::Key_Tab &&
                key->key() != Qt::Key_Backtab) {
                char typed = static_cast<char>(key->text().at(0).unicode() & 0xFF);
                guard_.Run([this, &typed] { spin_.KeyPressInput(typed); });
                return true;
            }
            // Editing keys that arrive without a text are swallowed; keys such as Left or Home go
            // on to the field and move the caret.
            if (key->key() == Qt::Key_Delete || key->matches(QKeySequence::Cut) ||
                key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
                key->matches(QKeySequence::Redo)) {
                return true;
            }
            break;
        }
        case QEvent::FocusOut: {
            auto* focus = static_cast<QFocusEvent*>(event);
            // Opening a popup or switching windows does not count as leaving the control, so Exit
            // is not run for them.
            if (focus->reason() != Qt::PopupFocusReason &&
                focus->reason() != Qt::ActiveWindowFocusReason) {
                guard_.Run([this] { spin_.Exit(); });
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
