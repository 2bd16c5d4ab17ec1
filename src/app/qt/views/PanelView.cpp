// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/PanelView.h"

#include <qdrawutil.h>

#include <QPainter>

namespace {

// Draws one shaded frame of the given shadow and width inside the rectangle
// and returns the rectangle inside it.
QRect DrawFrame(QPainter& painter, const QRect& r, FrameShadow shadow, int width,
                const QPalette& pal) {
    // A frame left out takes no room, so the inner frame then stands where the outer one would.
    if (shadow == FrameShadow::None || width <= 0) {
        return r;
    }
    qDrawShadePanel(&painter, r, pal, shadow == FrameShadow::Sunken, width, nullptr);
    return r.adjusted(width, width, -width, -width);
}

}  // namespace

PanelView::PanelView(::Panel& panel, QWidget* parent) : QFrame(parent), panel_(panel) {
    // The caption serves screen readers only; paintEvent does not draw it.
    setAccessibleName(QString::fromStdString(panel_.Caption()));
}

void PanelView::SetScale(int percent) {
    scale_ = percent;
    update();
}

void PanelView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette pal = palette();
    QRect r = rect();
    if (panel_.SingleBorder) {
        painter.setPen(pal.color(QPalette::Shadow));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the given size, so a
        // panel 100 wide needs a rectangle 99 wide.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // The border stays one pixel at any scale, while the frames grow. With a border and a width of
    // 2, the outer frame covers pixels 1 and 2, the inner one 3 and 4.
    const int width = Scaled(panel_.FrameWidth, scale_);
    r = DrawFrame(painter, r, panel_.OuterFrame, width, pal);
    DrawFrame(painter, r, panel_.InnerFrame, width, pal);
}
