// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ScaledIndicatorStyle.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOption>

#include "app/qt/views/ViewScale.h"

// Scales the small pictures a style draws at a fixed size. Two routes lead there: pixelMetric
// enlarges the size the base style reports for check and radio indicators, so the base style still
// draws them, while drawPrimitive paints the up and down arrows itself. Both read percent_ on each
// call, so a new scale shows only once the widget is repainted or laid out again, which the owner
// has to bring about.
ScaledIndicatorStyle::ScaledIndicatorStyle(QObject* owner) {
    // QWidget::setStyle does not take ownership of a style, so the parent is what deletes this
    // one.
    setParent(owner);
}

int ScaledIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                      const QWidget* widget) const {
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return Scaled(own, percent_);
        default:
            return own;
    }
}

void ScaledIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const {
    const bool arrow = element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown;
    // Left and right arrows also take this way out, since only up and down count as arrows here.
    if (!arrow || percent_ == 100) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The style's 7 pixels at the scale, as far as the room allows; half as
    // high as wide, centred.
    const QRectF room = option->rect;
    // The 2 pixels taken off leave room for the half-pixel shift of the centre. In a room of 12 by
    // 20 at the origin the width is at most 10 and the height 5; the centre (6.5, 10.5) then gives
    // left 1.5, right 11.5, top 8 and bottom 13.
    const qreal width =
        std::min<qreal>(Scaled(7, percent_), std::min(room.width(), room.height()) - 2);
    const qreal height = width / 2.0;
    const QPointF centre = room.center() + QPointF(0.5, 0.5);
    const qreal top = centre.y() - height / 2.0;
    const qreal bottom = centre.y() + height / 2.0;
    const qreal left = centre.x() - width / 2.0;
    const qreal right = centre.x() + width / 2.0;
    const QPolygonF triangle =
        element == PE_IndicatorArrowUp
            ? QPolygonF({QPointF(left, bottom), QPointF(right, bottom), QPointF(centre.x(), top)})
            : QPolygonF({QPointF(left, top), QPointF(right, top), QPointF(centre.x(), bottom)});
    // The painter is the caller's, so its hint, pen and brush have to be put back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.color(
        (option->state & State_Enabled) != 0 ? QPalette::Active : QPalette::Disabled,
        QPalette::ButtonText));
    painter->drawPolygon(triangle);
    painter->restore();
}
