// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/Program.h"

#include <QCoreApplication>
#include <iostream>

#include "app/qt/adapters/Guide.h"
#include "app/qt/views/WindowShortcuts.h"
#include "input/adapters/SystemSocket.h"
#include "midi/adapters/MachineMidiSystem.h"
#include "settings/JsonSettingsFile.h"
#include "settings/SettingsPath.h"

namespace {

// Assembles the running program: pieces the options leave null are made and owned here, the rest
// are borrowed, and Chosen picks by the same null test, so it never dereferences an empty own. The
// constructor builds the platform, the controller and the window in that order, and starts the
// controller once its views exist. Closing the window, CloseUnattended and the destructor all lead
// to Finish, which finished_ lets through once.
template <typename T>
T& Chosen(T* given, std::unique_ptr<T>& own) {
    return given != nullptr ? *given : *own;
}

std::unique_ptr<SettingsFile> MakeSettingsFile(const std::filesystem::path& file) {
    return std::make_unique<JsonSettingsFile>(file.empty() ? DefaultSettingsPath() : file);
}

}  // namespace

// The bundled pictures live in a static library; this links them in.
static void InitResources() {
    Q_INIT_RESOURCE(Resources);
}

Program::Program(const ProgramOptions& options)
    : ownMidi_(options.midi == nullptr ? std::make_unique<MachineMidiSystem>("Kestrune") : nullptr),
      ownSettings_(options.settings == nullptr ? MakeSettingsFile(options.settingsFile) : nullptr),
      ownSockets_(options.sockets == nullptr ? MakeSocketFactory() : nullptr),
      web_(ui_, random_, hasher_,
           options.webModulePlaces.empty() ? LoadedWebServer::ProgramPlaces()
                                           : options.webModulePlaces) {
    InitResources();
    guard_.SetErrorSink(options.errors != nullptr ? options.errors : &errorBox_);
    guard_.Title = "Kestrune";
    platform_ = std::make_unique<Platform>(
        Platform{timers_, Chosen(options.midi, ownMidi_), ui_, Chosen(options.sockets, ownSockets_),
                 Chosen(options.settings, ownSettings_), guard_, prompts_, web_});
    controller_ = std::make_unique<WindowController>(*platform_);
    if (options.webRemote) {
        controller_->web.OnForThisRun(*options.webRemote);
    }
    // The views are built before the controller starts: building them (fonts,
    // icon) overlaps the JACK join, which the start's first device listing
    // waits for. They follow every change the start makes to the controls.
    window_ = std::make_unique<MainWindow>(controller_->controls, controller_->placement, guard_);
    prompts_.SetWindow(window_.get());
    controller_->OpenWebRemoteWindow = [this] {
        if (webWindow_ == nullptr) {
            // Qt deletes it with its parent window_, so a plain pointer is enough, and later
            // openings reuse it.
            webWindow_ = new WebRemoteWindow(
                {controller_->web, controller_->model, interfaces_, guard_}, window_.get());
        }
        webWindow_->Present();
    };
    unattended_ = std::make_unique<UnattendedErrorSink>(controller_->controls.statusBar, std::cerr);
    controller_->Start();
    if (!options.unclaimed.empty()) {
        controller_->links.TellUnclaimed(options.unclaimed);
    }
    // Comes after Start, so this run's IDs are laid over those the recorder holds by then.
    controller_->recorder.SetDevices(options.devices.Over(controller_->recorder.Devices()));

    window_->OnClose = [this] { Finish(); };
    keyPreview_ = std::make_unique<KeyPreview>(
        *window_, guard_, [this](char& key) { controller_->OnKeyPress(key); },
        [this](char key) { controller_->OnKeyRelease(key); });
    new WindowShortcuts(*window_, guard_,
                        options.guidePlaces.empty()
                            ? GuidePlaces(QCoreApplication::applicationDirPath().toStdU16String())
                            : options.guidePlaces,
                        options.guideOpener != nullptr ? *options.guideOpener : desktopGuide_);
}

Program::~Program() {
    // Finish runs while the controls and views still exist. Then users go before what they use:
    // the key preview refers to window and controller, and views such as ComboBoxView reset
    // callbacks on their controls when destroyed, so the window must go before the controller.
    Finish();
    keyPreview_.reset();
    window_.reset();
    controller_.reset();
}

void Program::Finish() {
    if (finished_) {
        return;
    }
    // Set before the call, so a Finish reached again from inside it returns at once.
    finished_ = true;
    controller_->Finish();
}

void Program::CloseUnattended() {
    // The sink changes first, so an error raised while closing goes to unattended_. The Finish
    // after close() covers a close that did not reach OnClose.
    guard_.SetErrorSink(unattended_.get());
    window_->close();
    Finish();
}
