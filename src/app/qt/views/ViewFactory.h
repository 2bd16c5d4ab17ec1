// SPDX-License-Identifier: GPL-3.0-or-later
// One view per control kind.
#pragma once

#include <QString>

#include "controls/Control.h"
#include "eventloop/HandlerGuard.h"

class QWidget;

// Creates the view of the control inside the parent widget, at the
// control's geometry, named after the control. nullptr for a kind that has
// no view.
QWidget* CreateView(Control& control, HandlerGuard& guard, QWidget* parent);

// The control of the view that holds the widget (the widget itself or one
// of its parents), or nullptr for a widget outside every view.
Control* ControlOfView(const QWidget* widget);

class Label;

// The label that names a captionless control: the nearest sibling label on
// the same line, or nullptr when there is none.
const Label* NeighbourLabel(const Control& control);
QString NeighbourLabelText(const Control& control);
