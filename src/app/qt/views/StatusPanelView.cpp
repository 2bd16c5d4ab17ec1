// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/StatusPanelView.h"

#include <QFontMetrics>

#include "app/qt/views/ViewLook.h"

StatusPanelView::StatusPanelView(StatusPanel& panel, QWidget* parent)
    : QLabel(parent), panel_(panel) {
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setIndent(2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAutoFillBackground(true);
    setFont(ToQFont(panel_.Font));
    // The callback holds a raw pointer to this view, so the destructor has to clear it before the
    // panel can report another change.
    panel_.OnViewChange = [this] { Sync(); };
    Sync();
}

StatusPanelView::~StatusPanelView() {
    panel_.OnViewChange = nullptr;
}

void StatusPanelView::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // The room depends on the width, so the text is cut afresh from the panel's full text, not
    // from the label's already shortened one.
    Sync();
}

void StatusPanelView::Sync() {
    const QString text = QString::fromStdString(panel_.Text());
    // The indent is taken off twice to keep the right edge clear too: a contents width of 100
    // leaves 96 for the text.
    const int room = contentsRect().width() - 2 * indent();
    setText(fontMetrics().elidedText(text, Qt::ElideRight, room));
    setToolTip(QString::fromStdString(panel_.ToolTip));
    // Each sends the screen reader its change event.
    setAccessibleName(text);
    setAccessibleDescription(toolTip());
}
