/*
 * Draws a SpeedButton control and feeds it mouse input and screen reader actions. The view holds
 * no pressed state of its own: input goes to the control, whose OnViewChange calls Sync, which
 * reports a changed Down state to accessibility and repaints from the control. The control must
 * outlive the view, since the destructor clears its callback.
 */
#include "app/qt/SpeedButtonView.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "app/qt/Glyphs.h"
#include "app/qt/ViewLook.h"
#include "controls/HandlerGuard.h"

namespace {

// Returns false for further buttons and leaves the output unset, so callers must return without
// reading it.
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

// Reads name, hint and state from the view and its control at each query, so nothing here can go
// stale.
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
        if (t == QAccessible::Description) {
            return QString::fromStdString(view_->Button().Hint);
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
            // Activation goes through the control's Click, with no mouse position involved.
            Application.Run([this] { view_->Button().Click(); });
        }
    }

  private:
    SpeedButtonView* view_;
};

// Qt asks installed factories by class name; null lets it try others. The name check is what makes
// the static_cast valid, and Qt takes ownership of the returned interface.
QAccessibleInterface* SpeedButtonFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("SpeedButtonView") && object->isWidgetType()) {
        return new SpeedButtonAccessible(static_cast<SpeedButtonView*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallSpeedButtonAccessibility() {
    // The static initializer runs once, however many windows call this.
    static const bool installed = [] {
        QAccessible::installFactory(SpeedButtonFactory);
        return true;
    }();
    (void)installed;
}

// wasDown_ starts from the control's present state, so the first Sync announces nothing unless
// Down has really changed.
SpeedButtonView::SpeedButtonView(SpeedButton& button, QWidget* parent)
    : QWidget(parent), button_(button), wasDown_(button.Down()) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    if (button_.ShowHint && !button_.Hint.empty()) {
        setToolTip(QString::fromStdString(button_.Hint));
    }
    button_.OnViewChange = [this] { Sync(); };
}

SpeedButtonView::~SpeedButtonView() {
    button_.OnViewChange = nullptr;
}

QString SpeedButtonView::AccessibleName() const {
    if (!button_.Caption().empty()) {
        return QString::fromStdString(button_.Caption());
    }
    if (!labelText_.isEmpty()) {
        return labelText_;
    }
    return QString::fromStdString(button_.Hint);
}

void SpeedButtonView::Sync() {
    const bool down = button_.Down();
    if (down != wasDown_) {
        wasDown_ = down;
        // These flags say which states changed, not their new values; a screen reader fetches
        // those from state(). The repaint below happens even without a change, since caption or
        // colours may differ.
        QAccessible::State changed;
        changed.checked = true;
        changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void SpeedButtonView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette pal = palette();
    const bool down = button_.Down();
    const QRect frame = rect();

    QColor face = pal.color(QPalette::Button);
    if (down && button_.ColorWhenDown != ColorNone) {
        face = ToQColor(button_.ColorWhenDown, pal);
    }
    // A flat button that is up has no border until the pointer is over it. Otherwise the border
    // takes two pixels a side: a 30 by 20 button gets a 26 by 16 face at (2, 2).
    if (button_.Flat && !down) {
        painter.fillRect(frame, face);
        if (hot_) {
            qDrawShadePanel(&painter, frame, pal, false, 1);
        }
    } else {
        qDrawWinButton(&painter, frame, pal, down, nullptr);
        painter.fillRect(frame.adjusted(2, 2, -2, -2), face);
    }

    // Moving glyph and caption one pixel right and down makes the button look pressed in.
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    if (button_.Glyph != GlyphShape::None) {
        const QSizeF size = GlyphSize(button_.Glyph);
        QRectF canvas(QPointF(0, 0), size);
        // QRectF keeps half pixels that QRect's centre would round away: a 25 pixel wide button
        // centres at 12.5. The clip keeps a large glyph off the outermost pixel, and save and
        // restore stop it from affecting the caption.
        canvas.moveCenter(QRectF(frame).center() + shift);
        painter.save();
        painter.setClipRect(frame.adjusted(1, 1, -1, -1));
        PaintGlyph(painter, button_.Glyph, canvas);
        painter.restore();
    }
    if (!button_.Caption().empty()) {
        const TextFont& font = hot_ ? button_.HotTrackFont : button_.Font;
        painter.setFont(ToQFont(font));
        painter.setPen(ToQColor(font.Color, pal));
        painter.drawText(frame.translated(shift).adjusted(2, 1, -2, -1), ToQt(button_.Alignment),
                         QString::fromStdString(button_.Caption()));
    }
}

// The base handler is not called, so even an unmapped button's event stays accepted and does not
// travel on to the parent widget.
void SpeedButtonView::mousePressEvent(QMouseEvent* event) {
    MouseButton b;
    if (!ToButton(event->button(), b)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    Application.Run([&] { button_.MouseDown(b, at.x(), at.y()); });
}

void SpeedButtonView::mouseReleaseEvent(QMouseEvent* event) {
    MouseButton b;
    if (!ToButton(event->button(), b)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // Qt keeps sending the mouse to the pressed widget, so a release can arrive from outside it.
    // On a 30 by 20 button a release at (35, 10) gives over as false, and the control is still
    // told.
    const bool over = rect().contains(at);
    Application.Run([&] { button_.MouseUp(b, over, at.x(), at.y()); });
}

// Qt's default handler would call mousePressEvent; this override sends the control a DoubleClick
// instead of a second MouseDown.
void SpeedButtonView::mouseDoubleClickEvent(QMouseEvent* event) {
    MouseButton b;
    if (!ToButton(event->button(), b)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    Application.Run([&] { button_.DoubleClick(b, at.x(), at.y()); });
}

// hot_ selects the flat button's border and the caption font in paintEvent, so entering and
// leaving each need a repaint.
void SpeedButtonView::enterEvent(QEnterEvent* /*event*/) {
    hot_ = true;
    update();
}

void SpeedButtonView::leaveEvent(QEvent* /*event*/) {
    hot_ = false;
    update();
}
