// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiFixture.h"

#include <QApplication>

#include "support/qt/AppView.h"

void GuiFixture::SetUp() {
    ProgramOptions options;
    options.midi = &midi;
    options.settings = &settings;
    options.sockets = &sockets;
    options.errors = &errors;
    app = std::make_unique<Program>(options);
    window().show();
    QApplication::processEvents();
}

void GuiFixture::TearDown() {
    app.reset();
}

QWidget& GuiFixture::view(const Control& control) const {
    return ViewOrFail(*app, control);
}

QRect GuiFixture::rectInWindow(const Control& control) const {
    QWidget& v = view(control);
    return QRect(v.mapTo(&window(), QPoint(0, 0)), v.size());
}

void GuiFixture::OpenOutput() {
    midi.outputs = {"Recorder"};
    form().output.SetDeviceName("Recorder");
    form().output.Open();
}
