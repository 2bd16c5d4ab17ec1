// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server (Xvfb) for one test, and openbox managing it where the
// test needs a window manager. What Xvfb and openbox say goes to files of
// the screen's own, so that no full pipe holds them up and a failure can
// quote them. Needs the test's own mount namespace (window_e2e_main.cpp).
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include "PrivateMounts.h"

class PrivateScreen {
  public:
    PrivateScreen() = default;
    PrivateScreen(const PrivateScreen&) = delete;
    PrivateScreen& operator=(const PrivateScreen&) = delete;
    ~PrivateScreen();

    // Starts Xvfb on a free display with a screen of the given size. Fatal
    // failures: call it in ASSERT_NO_FATAL_FAILURE.
    void Start(int width, int height);

    // Starts openbox with its stock settings in the environment (DISPLAY is
    // set here) and waits until it manages the screen. A failure quotes
    // openbox, xprop and Xvfb. Fatal failures, as Start's.
    void StartWindowManager(QProcessEnvironment environment);

    // Ends openbox and Xvfb.
    void Stop();

    // ":N", once started.
    const QString& Display() const { return display_; }

  private:
    // What Xvfb and openbox said so far, and how openbox stands.
    std::string Said() const;

    QTemporaryDir folder_;
    std::optional<TinyFileSystem> keymaps_;
    QProcess server_;
    QProcess manager_;
    QString display_;
};
