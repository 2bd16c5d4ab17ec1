// The program: one window on the real MIDI system, settings file and socket.
// Its command line is read first: what needs no window is answered at once.
#include <QApplication>

#include "app/qt/CloseOnSignals.h"
#include "app/qt/CommandLine.h"
#include "app/qt/FirstPaintReport.h"
#include "app/qt/KestruneApp.h"
#include "midi/adapters/MachineMidiSystem.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) {
        return *status;
    }
    // Made first: it joins the JACK server in the background while Qt starts.
    MachineMidiSystem midi("Kestrune");
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrune.Kestrune"));
    KestruneOptions options;
    options.midi = &midi;
    KestruneApp app(options);
    ReportFirstPaintIfAsked(app.Window());
    CloseOnSignals closeOnSignals(app.Window());
    app.Window().show();
    return QApplication::exec();
}
