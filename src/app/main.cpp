// The program: one window on the real MIDI system, settings file and socket.
// It takes no command-line arguments.
#include <QApplication>

#include "app/qt/CloseOnSignals.h"
#include "app/qt/FirstPaintReport.h"
#include "app/qt/KestruneApp.h"
#include "midi/adapters/RtMidiSystem.h"

int main(int argc, char** argv) {
    // Made first: it joins the JACK server in the background while Qt starts.
    RtMidiSystem midi("Kestrune");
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
