// SPDX-License-Identifier: GPL-3.0-or-later
// The window is drawn at a scale, in per cent of the layout's own pixels:
// every control's place, size and font, and whatever a view draws or
// arranges itself, grow in proportion, each drawn for its size.
#pragma once

#include <QRect>
#include <QSize>

#include "controls/Control.h"

// The layout's pixels at the scale, rounded to the nearest pixel.
constexpr int Scaled(int pixels, int percent) {
    return (pixels * percent + 50) / 100;
}

// The control's bounds within its parent at the scale. Its edges are scaled,
// so controls that meet in the layout meet at every scale.
QRect ScaledBounds(const Control& control, int percent);

// A view that draws or arranges something of its own in layout pixels.
class ScaledView {
  public:
    // Called after the view has been given its bounds and font at the scale.
    virtual void SetScale(int percent) = 0;

  protected:
    ~ScaledView() = default;
};

// The largest scale, within the window's bounds, at which the layout of the
// given size fits into the room; the smallest when it does not fit at all.
int FittingScale(QSize room, QSize layout);
