// SPDX-License-Identifier: GPL-3.0-or-later
// The control's context menu on its view: a right click, the Menu key or
// Shift+F10 opens it, as a popup that does not hold up the event loop. Each
// command runs through the handler guard. Named after the control with
// ".Menu".
#pragma once

#include "controls/Control.h"
#include "eventloop/HandlerGuard.h"

class QWidget;

// Does nothing for a control without commands.
void InstallContextMenu(Control& control, HandlerGuard& guard, QWidget& view);
