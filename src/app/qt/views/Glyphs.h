// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the transport buttons, painted as vectors so that they
// stay sharp at any scale, and the program icon.
#pragma once

#include <QIcon>
#include <QRectF>
#include <QSizeF>

#include "controls/SpeedButton.h"

class QPainter;

// The glyph's own canvas in pixels (40 x 25 for the wind glyphs, else 25 x 25).
QSizeF GlyphSize(GlyphShape glyph);

// Paints the glyph into its canvas placed at the given rectangle, drawn for
// the rectangle's size.
void PaintGlyph(QPainter& painter, GlyphShape glyph, const QRectF& canvas);

// The program icon, from the bundled pixels rendered from its drawing at
// build time, in each size bundled.
QIcon ProgramIcon();
