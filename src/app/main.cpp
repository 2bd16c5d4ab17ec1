// SPDX-License-Identifier: GPL-3.0-or-later
// The program: one window on the real MIDI system, settings file and socket.
// Its command line is read first: what needs no window is answered at once.
// Then it runs only where no other start runs with the same settings file.
#include <QApplication>

#include "app/qt/adapters/SystemInstanceClaim.h"
#include "app/qt/process/CloseOnSignals.h"
#include "app/qt/process/CommandLine.h"
#include "app/qt/process/FirstPaintReport.h"
#include "app/qt/process/InstanceRequests.h"
#include "app/qt/process/ProcessEnd.h"
#include "app/qt/process/Program.h"
#include "app/qt/process/SecondStart.h"
#include "midi/adapters/MachineMidiSystem.h"
#include "settings/JsonSettingsFile.h"
#include "settings/SavedPorts.h"
#include "settings/SettingsPath.h"

namespace {

int RunWindow(int argc, char** argv, const MmcDevicesChosen& devices,
              const std::optional<WebAddress>& webRemote, InstanceClaim& claim,
              const std::filesystem::path& settingsFile) {
    // Made first: it joins the JACK server in the background while Qt
    // starts, and so do the saved ports, read from the settings before Qt
    // exists. The window still opens them before it is shown; by then they
    // are mostly open already.
    MachineMidiSystem midi("Kestrune");
    midi.KeepFailedJoin(true);
    JsonSettingsFile settings(settingsFile);
    const StoredSettings saved = ReadStoredSettings(settings);
    midi.OpenAhead(saved.output, saved.input);
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrune.Kestrune"));
    ProgramOptions options;
    options.midi = &midi;
    options.settings = &settings;
    options.devices = devices;
    options.webRemote = webRemote;
    options.unclaimed = claim.Trouble();
    Program app(options);
    midi.KeepFailedJoin(false);
    ReportFirstPaintIfAsked(app.Window());
    CloseOnSignals closeOnSignals([&app] { app.CloseUnattended(); });
    const InstanceRequests requests(claim, app.Window(), [&app] { app.CloseUnattended(); });
    app.Window().show();
    return QApplication::exec();
}

}  // namespace

// Everything the program made is gone by the time the process ends.
int main(int argc, char** argv) {
    MmcDevicesChosen devices;
    std::optional<WebAddress> webRemote;
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, &devices, &webRemote)) {
        EndProcess(*status);
    }
    const std::filesystem::path settingsFile = DefaultSettingsPath();
    std::unique_ptr<InstanceClaim> claim = MakeInstanceClaim(settingsFile);
    if (const std::optional<int> status = RefuseSecondStart(*claim, settingsFile)) {
        EndProcess(*status);
    }
    const int status = RunWindow(argc, argv, devices, webRemote, *claim, settingsFile);
    claim.reset();
    EndProcess(status);
}
