// SPDX-License-Identifier: GPL-3.0-or-later
// For start-up measurements: when the environment variable
// KESTRUNE_REPORT_FIRST_PAINT is set, the first time the window has been
// painted the program prints "first-paint <seconds>" on stdout, the seconds
// read from the monotonic clock (CLOCK_MONOTONIC). Otherwise it does nothing.
#pragma once

class QWidget;

void ReportFirstPaintIfAsked(QWidget& window);
