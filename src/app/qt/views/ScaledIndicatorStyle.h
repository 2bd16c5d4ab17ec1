// SPDX-License-Identifier: GPL-3.0-or-later
// The style's small pictures at the window's scale: a radio button's dot,
// a check box's box and the arrows of the selectors and spin edits, which a
// style draws at its own fixed size whatever the zoom. At 100 % the style
// draws them itself; larger, the indicators are the style's own in a
// scaled box, and the arrows are solid triangles of the scale's size
// within their room.
#pragma once

#include <QProxyStyle>

class ScaledIndicatorStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // The application's style at 100 %, parented to the owner.
    explicit ScaledIndicatorStyle(QObject* owner);

    void SetScale(int percent) { percent_ = percent; }
    int Scale() const { return percent_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    int percent_ = 100;
};
