// SPDX-License-Identifier: GPL-3.0-or-later
// How the views turn the controls' fonts and colours into Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "controls/Types.h"

// The font by name, with a metric-compatible free font behind it ("Arial"
// falls back to Liberation Sans, "Verdana" to DejaVu Sans). An empty name is
// the system's font. The height is the height of a line of text in pixels
// (ascent plus descent), the measure the layout's label widths are made for.
// At a scale (per cent) the font is the one of that many times the height,
// the system's font that many times its own.
QFont ToQFont(const TextFont& font, int scalePercent = 100);

// The font, narrowed just enough that the text fits the width; unchanged
// when it fits already.
QFont FittedFont(const QFont& font, const QString& text, int width);

// A control colour; ColorButtonFace and ColorNone give the palette's button
// face, ColorWindowText the palette's text on it.
QColor ToQColor(Rgb color, const QPalette& palette);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// The least contrast the window's text has against what it is drawn on.
constexpr double ReadableContrast = 4.5;
// The colour itself when it reads well on the background; otherwise the
// same colour moved towards black or white, whichever reads better, just as
// far as it takes. So red stays a red and green a green in any palette.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// The look the whole window uses: the palette's button face as background
// and the palette's button text on it, so that text reads in any theme.
QPalette WindowPalette();
