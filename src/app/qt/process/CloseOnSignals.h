// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the program the way the operator does when the system asks it to
// end: on SIGTERM (a session ending, `kill`), SIGINT (Ctrl-C in the terminal
// it was started from) or SIGHUP (that terminal closing) it runs the close
// it was given, which closes the window as its close button does, so that
// the window finishes and the settings are saved, and then the event loop
// ends. A signal the program was started with ignored (as under nohup) stays
// ignored. Where POSIX signals do not exist it
// does nothing. One at a time; the signals' earlier handlers come back when
// it goes.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class CloseOnSignals : public QObject {
    Q_OBJECT
  public:
    explicit CloseOnSignals(std::function<void()> close);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  private:
    void Close();

    std::function<void()> close_;
    QSocketNotifier* notifier_ = nullptr;
};
