// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it runs: the real platform pieces, the handler guard, the
// window controller and its Qt window, started through WindowController::Start
// and finished while every control still exists. The program and the gui
// tests build the window this way; tests hand in their own pieces where they
// need them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Platform.h"
#include "app/WindowController.h"
#include "app/qt/adapters/DesktopGuideOpener.h"
#include "app/qt/adapters/MessageBoxErrorSink.h"
#include "app/qt/adapters/QtPrompter.h"
#include "app/qt/views/KeyPreview.h"
#include "app/qt/views/MainWindow.h"
#include "app/qt/views/WebRemoteWindow.h"
#include "controls/UnattendedErrorSink.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/adapters/QtTimerFactory.h"
#include "eventloop/adapters/QtUiPoster.h"
#include "web/adapters/LoadedWebServer.h"
#include "web/adapters/QtTokenHasher.h"
#include "web/adapters/SystemNetworkInterfaces.h"
#include "web/adapters/SystemRandom.h"

struct ProgramOptions {
    // Each piece left unset is the real one.
    MidiSystem* midi = nullptr;
    SettingsFile* settings = nullptr;
    // The real settings file; empty for the user's own.
    std::filesystem::path settingsFile;
    SocketFactory* sockets = nullptr;
    ErrorSink* errors = nullptr;
    // Where F1 looks for the guide; empty for the places around the
    // program's own folder (its build tree's or its installation's).
    std::vector<std::filesystem::path> guidePlaces;
    // What F1 hands the guide to; unset for the desktop's viewer.
    GuideOpener* guideOpener = nullptr;
    // Device IDs for this run, over the saved ones; saved at the end like a
    // choice in the window.
    MmcDevicesChosen devices;
    // The web remote for this run, on this address, whatever the settings say.
    std::optional<WebAddress> webRemote;
    // Where the web remote's module is looked for; empty for the places of
    // the program as built or installed.
    std::vector<std::filesystem::path> webModulePlaces;
    // Why this start could make no claim on its settings file (see
    // InstanceClaim::Trouble), for the status bar; empty when it holds one.
    std::string unclaimed;
};

class Program {
  public:
    explicit Program(const ProgramOptions& options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    WindowController& Controller() const { return *controller_; }
    MainWindow& Window() const { return *window_; }
    QWidget* ViewOf(const Control& control) const { return window_->ViewOf(control); }
    HandlerGuard& Guard() { return guard_; }

    // Finishes the controller, once: when the window closes, or at the latest here
    // in the destructor.
    void Finish();
    // Closes the window when the system asks the program to end, and nobody
    // may be there to answer a box: an error of the finish goes to stderr
    // and the status bar instead, and the end does not wait for it.
    void CloseUnattended();

  private:
    std::unique_ptr<MidiSystem> ownMidi_;
    std::unique_ptr<SettingsFile> ownSettings_;
    std::unique_ptr<SocketFactory> ownSockets_;
    MessageBoxErrorSink errorBox_;
    DesktopGuideOpener desktopGuide_;
    HandlerGuard guard_;
    QtTimerFactory timers_;
    QtUiPoster ui_;
    QtPrompter prompts_{guard_};
    SystemRandom random_;
    QtTokenHasher hasher_;
    LoadedWebServer web_;
    SystemNetworkInterfaces interfaces_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<WindowController> controller_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<UnattendedErrorSink> unattended_;
    std::unique_ptr<KeyPreview> keyPreview_;
    // Made when first opened, a child of the window.
    WebRemoteWindow* webWindow_ = nullptr;
    bool finished_ = false;
};
