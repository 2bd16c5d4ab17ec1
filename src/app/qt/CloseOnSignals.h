// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the program the way the operator does when the system asks it to
// end: on SIGTERM (a session ending, `kill`), SIGINT (Ctrl-C in the terminal
// it was started from) or SIGHUP (that terminal closing) the window is
// closed as if by its close button, so the window finishes and the settings are
// saved, and the event loop ends. A signal the program was started with
// ignored (as under nohup) stays ignored. Where POSIX signals do not exist it
// does nothing. One at a time; the signals' earlier handlers come back when
// it goes.
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

class CloseOnSignals : public QObject {
    Q_OBJECT
  public:
    explicit CloseOnSignals(QWidget& window);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  private:
    void Close();

    QWidget& window_;
    QSocketNotifier* notifier_ = nullptr;
};
