// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiFixture.h"

#include <QApplication>

#include "support/qt/AppView.h"

// Builds the program on the fixture's fakes, shows its window and lets pending events run before a
// test begins. The options point at fixture members, so a test class sets its own values before
// SetUp, and TearDown destroys the program while the fakes still exist.
void GuiFixture::SetUp() {
    ProgramOptions options;
    options.midi = &midi;
    options.settings = &settings;
    options.sockets = &sockets;
    options.errors = &errors;
    options.guidePlaces = guidePlaces;
    options.guideOpener = guideOpener;
    options.unclaimed = unclaimed;
    app = std::make_unique<Program>(options);
    Window().show();
    QApplication::processEvents();
}

void GuiFixture::TearDown() {
    app.reset();
}

QWidget& GuiFixture::View(const Control& control) const {
    return ViewOrFail(*app, control);
}

QRect GuiFixture::RectInWindow(const Control& control) const {
    QWidget& v = View(control);
    return QRect(v.mapTo(&Window(), QPoint(0, 0)), v.size());
}

void GuiFixture::OpenOutput() {
    midi.outputs = {"Recorder"};
    Controller().output.SetDeviceName("Recorder");
    Controller().output.Open();
}
