// The program: one window on the real MIDI system, settings file and socket.
// It takes no command-line arguments.
#include <QApplication>

#include "app/views/FirstPaintReport.h"
#include "app/views/KestruneApp.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setDesktopFileName(QStringLiteral("org.kestrune.Kestrune"));
    KestruneApp app;
    ReportFirstPaintIfAsked(app.Window());
    app.Window().show();
    return QApplication::exec();
}
