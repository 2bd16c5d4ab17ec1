// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/SpeedButtonView.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "app/qt/views/Glyphs.h"
#include "app/qt/views/ViewLook.h"
#include "app/qt/views/ViewScale.h"

namespace {

// Shows a speed button as a Qt widget and carries input to it. Mouse events are translated by
// ToButton and passed through the guard to the button; when the button changes it calls
// OnViewChange, and Sync then refreshes the tool tip, tells screen readers of a new down state and
// repaints. The view keeps no copy of the button's look: painting reads it afresh, together with
// the view's own hover flag and scale. The accessible object reads the same button through the
// view. The button has to outlive its view, whose destructor still writes to it.
bool ToButton(Qt::MouseButton qt, MouseButton& button) {
    switch (qt) {
        case Qt::LeftButton:
            button = MouseButton::Left;
            return true;
        case Qt::RightButton:
            button = MouseButton::Right;
            return true;
        case Qt::MiddleButton:
            button = MouseButton::Middle;
            return true;
        default:
            // The out parameter stays unset here, so callers have to return before using it.
            return false;
    }
}

Qt::Alignment ToQt(TextAlign alignment) {
    switch (alignment) {
        case TextAlign::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TextAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TextAlign::Center:
            break;
    }
    return Qt::AlignCenter;
}

// Answers a screen reader from the button's present values, so nothing here needs updating when
// the button changes. Its press action runs Click through the view's guard, as mouse input does.
class SpeedButtonAccessible : public QAccessibleWidget {
  public:
    explicit SpeedButtonAccessible(SpeedButtonView* view)
        : QAccessibleWidget(view, QAccessible::Button), view_(view) {
        addControllingSignal(QStringLiteral("destroyed()"));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return view_->AccessibleName();
        }
        // The name falls back to the tool tip as well, so a button with nothing but a tool tip has
        // the same name and description.
        if (t == QAccessible::Description) {
            return QString::fromStdString(view_->Button().ToolTip);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = view_->Button().Down();
        s.pressed = view_->Button().Down();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            view_->Guard().Run([this] { view_->Button().Click(); });
        }
    }

  private:
    SpeedButtonView* view_;
};

QAccessibleInterface* SpeedButtonFactory(const QString& className, QObject* object) {
    // Qt passes the name from the class's meta object, and the cast below relies on it: if the
    // view is renamed or moved into a namespace, this string has to follow. Returning nullptr
    // leaves the object to other factories.
    if (className == QLatin1String("SpeedButtonView") && object->isWidgetType()) {
        return new SpeedButtonAccessible(static_cast<SpeedButtonView*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallSpeedButtonAccessibility() {
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool Installed = [] {
        QAccessible::installFactory(SpeedButtonFactory);
        return true;
    }();
    (void)Installed;
}

SpeedButtonView::SpeedButtonView(SpeedButton& button, HandlerGuard& guard, QWidget* parent)
    : QWidget(parent), button_(button), guard_(guard), wasDown_(button.Down()) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    SyncToolTip();
    // Assigned last, when the members Sync uses are ready. The assignment replaces an earlier
    // callback, so one button can feed one view at a time.
    button_.OnViewChange = [this] { Sync(); };
}

SpeedButtonView::~SpeedButtonView() {
    // The callback captures this view, so it must not stay in the button once the view is gone.
    button_.OnViewChange = nullptr;
}

QString SpeedButtonView::AccessibleName() const {
    if (!button_.AccessibleName.empty()) {
        return QString::fromStdString(button_.AccessibleName);
    }
    if (!button_.Caption().empty()) {
        return QString::fromStdString(button_.Caption());
    }
    if (!labelText_.isEmpty()) {
        return labelText_;
    }
    return QString::fromStdString(button_.ToolTip);
}

void SpeedButtonView::SyncToolTip() {
    setToolTip(QString::fromStdString(button_.ToolTip));
}

void SpeedButtonView::Sync() {
    SyncToolTip();
    const bool down = button_.Down();
    if (down != wasDown_) {
        // Stored before the event is sent, so a Sync entered from within it finds no change and
        // does not report twice.
        wasDown_ = down;
        QAccessible::State changed;
        // The flags name the states that changed, not their new values: both are set on release as
        // well, and the reader asks state() for the result.
        changed.checked = true;
        changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

QColor SpeedButtonView::FaceColor() const {
    if (button_.Down() && button_.ColorWhenDown != ColorNone) {
        return ToQColor(button_.ColorWhenDown, palette());
    }
    return palette().color(QPalette::Button);
}

QFont SpeedButtonView::CaptionFont() const {
    return ToQFont(hot_ ? button_.HotTrackFont : button_.Font, scale_);
}

void SpeedButtonView::SetScale(int percent) {
    scale_ = percent;
    update();
}

QColor SpeedButtonView::CaptionColor() const {
    const TextFont& font = hot_ ? button_.HotTrackFont : button_.Font;
    // ColorWindowText is taken as the palette's button text colour, because the caption stands on
    // a button face. The result is then fitted to FaceColor, so the same caption may change colour
    // when the button goes down.
    const QColor wanted = font.Color == ColorWindowText ? palette().color(QPalette::ButtonText)
                                                        : ToQColor(font.Color, palette());
    return ReadableOn(wanted, FaceColor());
}

void SpeedButtonView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette pal = palette();
    const bool down = button_.Down();
    const QRect frame = rect();

    const QColor face = FaceColor();
    // A flat button that is up has no edge until the pointer is over it; a flat button that is
    // down is drawn like any other.
    if (button_.Flat && !down) {
        painter.fillRect(frame, face);
        if (hot_) {
            qDrawShadePanel(&painter, frame, pal, false, 1);
        }
    } else {
        qDrawWinButton(&painter, frame, pal, down, nullptr);
        // Filled after the edge and 2 pixels inside it, so the edge stays: a 40 by 20 button gets
        // a face of 36 by 16.
        painter.fillRect(frame.adjusted(2, 2, -2, -2), face);
    }

    const int pressed = Scaled(1, scale_);
    // Glyph and caption move together by this offset, which makes the button look pressed.
    const QPoint shift = down ? QPoint(pressed, pressed) : QPoint(0, 0);
    if (button_.Glyph != GlyphShape::None) {
        const QSizeF size = GlyphSize(button_.Glyph) * (scale_ / 100.0);
        QRectF canvas(QPointF(0, 0), size);
        canvas.moveCenter(QRectF(frame).center() + shift);
        painter.save();
        // Keeps a glyph larger than the button off its outermost pixels. The restore below lifts
        // the clip before the caption is drawn.
        painter.setClipRect(frame.adjusted(1, 1, -1, -1));
        PaintGlyph(painter, button_.Glyph, canvas);
        painter.restore();
    }
    if (!button_.Caption().empty()) {
        painter.setFont(CaptionFont());
        painter.setPen(CaptionColor());
        const int side = Scaled(2, scale_);
        const int rim = Scaled(1, scale_);
        painter.drawText(frame.translated(shift).adjusted(side, rim, -side, -rim),
                         ToQt(button_.Alignment), QString::fromStdString(button_.Caption()));
    }
    if (hasFocus()) {
        const int inset = Scaled(2, scale_);
        painter.setPen(QPen(CaptionColor(), Scaled(1, scale_), Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // An outline reaches one pixel past its rectangle's width and height, hence the extra 1.
        // With an inset of 2 and a one-pixel pen, a 40 pixel wide button gets a frame over columns
        // 2 to 37, leaving two free on either side.
        painter.drawRect(frame.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void SpeedButtonView::mousePressEvent(QMouseEvent* event) {
    MouseButton b;
    if (!ToButton(event->button(), b)) {
        return;
    }
    guard_.Run([&] { button_.MouseDown(b); });
}

void SpeedButtonView::mouseReleaseEvent(QMouseEvent* event) {
    MouseButton b;
    if (!ToButton(event->button(), b)) {
        return;
    }
    // Qt keeps sending the mouse to the widget that was pressed, so the release may lie outside;
    // the button is told which it was.
    const bool over = rect().contains(event->position().toPoint());
    guard_.Run([&] { button_.MouseUp(b, over); });
}

void SpeedButtonView::mouseDoubleClickEvent(QMouseEvent* event) {
    MouseButton b;
    if (!ToButton(event->button(), b)) {
        return;
    }
    // QWidget's own handler would call mousePressEvent, so it is left out: the button would
    // otherwise get a MouseDown as well.
    guard_.Run([&] { button_.DoubleClick(b); });
}

void SpeedButtonView::enterEvent(QEnterEvent* /*event*/) {
    // Hovering selects the caption's font and colour and a flat button's edge, so a change needs a
    // repaint.
    hot_ = true;
    update();
}

void SpeedButtonView::leaveEvent(QEvent* /*event*/) {
    hot_ = false;
    update();
}

void SpeedButtonView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The dotted frame is drawn by paintEvent from hasFocus().
    update();
}

void SpeedButtonView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
