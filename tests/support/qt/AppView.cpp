// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/AppView.h"

#include <gtest/gtest.h>

// ADD_FAILURE does not leave the function, so a null lookup still needs a widget to return.
QWidget& ViewOrFail(const Program& app, const Control& control) {
    QWidget* found = app.ViewOf(control);
    if (found == nullptr) {
        ADD_FAILURE() << "no view for " << control.Name();
        return app.Window();
    }
    return *found;
}
