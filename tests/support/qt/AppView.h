// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt view of a control in a test's window.
#pragma once

#include <QWidget>

#include "app/qt/process/Program.h"

// The control's view; when it has none, the test fails and the window
// stands in, so that the caller can go on.
QWidget& ViewOrFail(const Program& app, const Control& control);
