// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ViewScale.h"

#include <algorithm>

#include "settings/WindowPlacement.h"

QRect ScaledBounds(const Control& control, int percent) {
    const int left = Scaled(control.Left, percent);
    const int top = Scaled(control.Top, percent);
    // The size is the difference of two rounded edges, not a rounded size. At 150 per cent, Left 1
    // and Width 1 give edges 2 and 3, so the width is 1, though Scaled(1, 150) is 2.
    return {left, top, Scaled(control.Left + control.Width, percent) - left,
            Scaled(control.Top + control.Height, percent) - top};
}

int FittingScale(QSize room, QSize layout) {
    constexpr int Smallest = WindowPlacement::MinScalePercent;
    constexpr int Largest = WindowPlacement::MaxScalePercent;
    // The division rounds down while Scaled rounds to nearest, so the search starts one higher:
    // for room 40 and layout 30 the quotient is 133, yet 134 still gives 40. Neither side of the
    // layout may be zero.
    int percent = std::clamp(
        std::min(room.width() * 100 / layout.width(), room.height() * 100 / layout.height()) + 1,
        Smallest, Largest);
    while (percent > Smallest && (Scaled(layout.width(), percent) > room.width() ||
                                  Scaled(layout.height(), percent) > room.height())) {
        --percent;
    }
    return percent;
}
