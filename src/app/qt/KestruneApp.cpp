/*
 * Assembles the program and takes it down again. The constructor settles which services to use,
 * builds the form on them, runs its create handler and loads the settings before the window is
 * made over it. Closing the window and destroying the object both lead to Finish.
 */
#include "app/qt/KestruneApp.h"

#include "controls/HandlerGuard.h"
#include "input/adapters/QtSocket.h"
#include "midi/adapters/RtMidiSystem.h"
#include "settings/JsonFileSettingsStore.h"
#include "settings/SettingsPath.h"

namespace {

// When nothing was given, own must be filled; the constructor's initializers create each owned
// service in exactly that case.
template <typename T>
T& Chosen(T* given, std::unique_ptr<T>& own) {
    return given != nullptr ? *given : *own;
}

std::unique_ptr<SettingsStore> MakeSettingsStore(const std::filesystem::path& file) {
    return std::make_unique<JsonFileSettingsStore>(file.empty() ? DefaultSettingsPath() : file);
}

}  // namespace

// The bundled pictures live in a static library; this links them in.
static void InitResources() {
    // Q_INIT_RESOURCE does not work inside a namespace, so this function stays at global scope.
    Q_INIT_RESOURCE(Resources);
}

KestruneApp::KestruneApp(const KestruneOptions& options)
    : ownMidi_(options.midi == nullptr ? std::make_unique<RtMidiSystem>("Kestrune") : nullptr),
      ownSettings_(options.settings == nullptr ? MakeSettingsStore(options.settingsFile) : nullptr),
      ownSockets_(options.sockets == nullptr ? MakeSocketFactory() : nullptr),
      errors_(options.errors != nullptr ? options.errors : &errorBox_) {
    InitResources();
    Application.SetErrorSink(errors_);
    Application.Title = "Kestrune";
    platform_ = std::make_unique<Platform>(Platform{timers_, Chosen(options.midi, ownMidi_), ui_,
                                                    Chosen(options.sockets, ownSockets_),
                                                    Chosen(options.settings, ownSettings_), pump_});
    form_ = std::make_unique<TForm1>(*platform_);
    Application.Run([this] { form_->FormCreate(form_.get()); });
    Application.Run([] { LoadSettings(); });

    window_ = std::make_unique<MainWindow>(*form_);
    window_->OnClose = [this] {
        pump_.Terminate();
        Finish();
    };
    keyPreview_ = std::make_unique<KeyPreview>(
        *window_, [this](char& key) { form_->FormKeyPress(form_.get(), key); });
}

// The destroy handler runs while the form still exists; then the parts go in reverse order of
// making, as the key preview refers to the window and the window to the form.
KestruneApp::~KestruneApp() {
    Finish();
    keyPreview_.reset();
    window_.reset();
    form_.reset();
    // A sink that someone else has installed since is left in place.
    if (Application.GetErrorSink() == errors_) {
        Application.SetErrorSink(nullptr);
    }
}

void KestruneApp::Finish() {
    // Closing the window and then destroying the object calls this twice; the flag lets the form's
    // destroy handler run once.
    if (finished_) {
        return;
    }
    finished_ = true;
    Application.Run([this] { form_->FormDestroy(form_.get()); });
}
