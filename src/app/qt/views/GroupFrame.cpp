// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/GroupFrame.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "app/qt/views/ViewScale.h"

// Draws the frame first and the caption over it: filling the text's rectangle with the window
// colour cuts the gap in the top edge, so the order matters.
void PaintGroupFrame(QPainter& painter, const QWidget& widget, const QString& caption,
                     int scalePercent) {
    const QFontMetrics metrics(widget.font());
    // A font 16 pixels high puts the edge at y 8.
    const int lineY = metrics.height() / 2;
    const QRect frame = widget.rect().adjusted(0, lineY, 0, 0);
    qDrawShadeRect(&painter, frame, widget.palette(), true, 1, 0);
    if (caption.isEmpty()) {
        return;
    }
    const int textWidth = metrics.horizontalAdvance(caption);
    const int gap = Scaled(1, scalePercent);
    // With a gap of 1, text 40 wide clears 42 pixels, one spare on either side.
    const QRect textRect(Scaled(8, scalePercent), 0, textWidth + 2 * gap, metrics.height());
    painter.fillRect(textRect, widget.palette().color(QPalette::Window));
    painter.setPen(widget.palette().color(QPalette::WindowText));
    painter.drawText(textRect.adjusted(gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
}
