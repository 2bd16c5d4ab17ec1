// SPDX-License-Identifier: GPL-3.0-or-later
// The look shared by group boxes and radio groups: an etched frame whose top
// edge runs through the middle of the caption, the caption at the left,
// both at the window's scale (per cent).
#pragma once

#include <QString>

class QPainter;
class QWidget;

void PaintGroupFrame(QPainter& painter, const QWidget& widget, const QString& caption,
                     int scalePercent);
