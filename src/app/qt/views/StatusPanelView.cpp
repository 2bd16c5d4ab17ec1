// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/StatusPanelView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>

#include "app/qt/views/ViewLook.h"

// Shows one status panel as a sunken label and refreshes it through Sync, which runs on a change
// of the panel, of the size or of the font. Sync either moves the label to new bounds or fills in
// text, tool tip and accessible names. The panel has to outlive the view, which clears its
// callback at the end.
StatusPanelView::StatusPanelView(StatusPanel& panel, HandlerGuard& guard, QWidget* parent)
    : QLabel(parent),
      panel_(panel),
      guard_(guard),
      layoutBounds_(panel.Left, panel.Top, panel.Width, panel.Height) {
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setIndent(2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAutoFillBackground(true);
    setFont(ToQFont(panel_.Font));
    // Looked at once, here: the handler has to be set before the view is created to get this look.
    if (panel_.OnClick) {
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }
    panel_.OnViewChange = [this] { Sync(); };
    Sync();
}

StatusPanelView::~StatusPanelView() {
    panel_.OnViewChange = nullptr;
}

void StatusPanelView::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Sync();
}

void StatusPanelView::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Sync();
    }
}

void StatusPanelView::mouseReleaseEvent(QMouseEvent* event) {
    if (panel_.OnClick && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        guard_.Run([this] { panel_.OnClick(); });
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void StatusPanelView::Sync() {
    setVisible(panel_.Width > 0);
    const QRect bounds(panel_.Left, panel_.Top, panel_.Width, panel_.Height);
    if (bounds != layoutBounds_) {
        // Stored before setGeometry, because the resize enters Sync again and has to find the
        // bounds equal to go on to the text.
        layoutBounds_ = bounds;
        // Comes back here through the resize.
        setGeometry(ScaledBounds(panel_, percent_));
        return;
    }
    const QString text = QString::fromStdString(panel_.Text());
    // The indent is taken off on both sides: with an indent of 2, contents 100 pixels wide leave
    // 96 for the text.
    const int room = contentsRect().width() - 2 * indent();
    setText(panel_.OnClick ? text : fontMetrics().elidedText(text, Qt::ElideRight, room));
    setToolTip(QString::fromStdString(panel_.ToolTip));
    // Each sends the screen reader its change event.
    setAccessibleName(text);
    setAccessibleDescription(toolTip());
}
