// SPDX-License-Identifier: GPL-3.0-or-later
// The program: one window on the real MIDI system, settings file and socket.
// Its command line is read first: what needs no window is answered at once.
#include <QApplication>

#include "app/qt/process/CloseOnSignals.h"
#include "app/qt/process/CommandLine.h"
#include "app/qt/process/FirstPaintReport.h"
#include "app/qt/process/ProcessEnd.h"
#include "app/qt/process/Program.h"
#include "midi/adapters/MachineMidiSystem.h"
#include "settings/JsonSettingsFile.h"
#include "settings/SavedSettings.h"
#include "settings/SettingsPath.h"

namespace {

int RunWindow(int argc, char** argv, const MmcDevicesChosen& devices) {
    // Made first: it joins the JACK server in the background while Qt
    // starts, and so do the saved ports, read from the settings before Qt
    // exists. The window still opens them before it is shown; by then they
    // are mostly open already.
    MachineMidiSystem midi("Kestrune");
    midi.KeepFailedJoin(true);
    JsonSettingsFile settings(DefaultSettingsPath());
    const StoredSettings saved = ReadStoredSettings(settings);
    midi.OpenAhead(saved.output, saved.input);
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrune.Kestrune"));
    ProgramOptions options;
    options.midi = &midi;
    options.settings = &settings;
    options.devices = devices;
    Program app(options);
    midi.KeepFailedJoin(false);
    ReportFirstPaintIfAsked(app.Window());
    CloseOnSignals closeOnSignals([&app] { app.CloseUnattended(); });
    app.Window().show();
    return QApplication::exec();
}

}  // namespace

// Everything the program made is gone by the time the process ends.
int main(int argc, char** argv) {
    MmcDevicesChosen devices;
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, &devices)) {
        EndProcess(*status);
    }
    EndProcess(RunWindow(argc, argv, devices));
}
