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
QFont ToQFont(const TextFont& font);

// The font, narrowed just enough that the text fits the width; unchanged
// when it fits already.
QFont FittedFont(const QFont& font, const QString& text, int width);

// A control colour; ColorButtonFace and ColorNone give the palette's button face.
QColor ToQColor(Rgb color, const QPalette& palette);

// The look the whole window uses: the button-face background of the palette.
QPalette WindowPalette();
