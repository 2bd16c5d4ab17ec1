// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "EventLoop.h"
#include "app/qt/views/ComboBoxView.h"
#include "support/qt/AppView.h"

namespace fs = std::filesystem;

// Runs the whole program in the test's process and acts on it as an operator would. SetUp makes
// the folder, StartWindow builds the program on the settings file in it, and TearDown destroys the
// program before the folder. A test that wants given settings must write them before StartWindow.
// Clicks are queued as Qt events, so they take effect only once the event loop runs.
const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};

void FaultFixture::SetUp() {
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real path.
    std::string pattern = (fs::temp_directory_path() / "kestrune-fault-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    settingsFile = folder / "KESTRUN.json";
}

void FaultFixture::TearDown() {
    app.reset();
    std::error_code ignored;
    // Removing the entries needs write access to the folder, which a test may have taken away.
    // Errors go to the ignored code, so cleaning up does not throw.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
}

void FaultFixture::StartWindow() {
    ProgramOptions options;
    options.settingsFile = settingsFile;
    options.errors = &errors;
    app = std::make_unique<Program>(options);
    app->Window().show();
    QApplication::processEvents();
}

void FaultFixture::CloseWindow() {
    app->Window().close();
    app.reset();
}

QWidget& FaultFixture::View(const Control& control) const {
    return ViewOrFail(*app, control);
}

void FaultFixture::PostClick(const Control& button) {
    QWidget& target = View(button);
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    const QPointF global = target.mapToGlobal(at);
    // Qt's queue takes ownership of a posted event and deletes it after delivery, so each must
    // come from new and is not freed here.
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier));
}

::testing::AssertionResult FaultFixture::AnswersAClick() {
    SpeedButton& button = Controller().controls.tracks.buttons[23];
    // Both values are read before the first click. For a button that is up they are false and
    // true: the first click must turn it down, the second up again, which leaves it as it was.
    for (const bool before : {button.Down(), !button.Down()}) {
        PostClick(button);
        if (!RunUntil([&] { return button.Down() != before; })) {
            return ::testing::AssertionFailure() << "a click on RB24 got no answer";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FaultFixture::PickDevice(ComboBox& selector, const std::string& device) {
    auto* list = qobject_cast<ComboBoxView*>(&View(selector));
    if (list == nullptr) {
        return ::testing::AssertionFailure() << selector.Name() << " has no list view";
    }
    // The list is opened before the search, so the search sees the items it holds after opening.
    list->showPopup();
    list->hidePopup();
    // Matches on the end of the text, so an item may carry other text before the device name.
    const int index = list->findText(QString::fromStdString(device), Qt::MatchEndsWith);
    if (index < 0) {
        std::ostringstream shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << " [" << list->itemText(i).toStdString() << "]";
        }
        return ::testing::AssertionFailure()
               << selector.Name() << " does not list " << device << "; it shows" << shown.str();
    }
    // Changing the index from code does not emit activated in Qt, so the signal of a user's pick
    // is emitted by hand.
    emit list->activated(index);
    return ::testing::AssertionSuccess();
}

void FaultFixture::WriteSettings(const std::string& midiOut, const std::string& midiIn,
                                 int config) {
    std::ofstream out(settingsFile);
    // The names go in unescaped, so they must not contain quotes or backslashes.
    out << "{\n  \"MidiOut\": \"" << midiOut << "\",\n  \"MidiIn\": \"" << midiIn
        << "\",\n  \"Config\": " << config << "\n}\n";
}

std::string FaultFixture::SettingsText() const {
    // A file that cannot be opened gives an empty text, and SavedSettingsAre then reports the
    // first member as lacking.
    std::ifstream in(settingsFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

::testing::AssertionResult FaultFixture::SavedSettingsAre(const std::string& midiOut,
                                                          const std::string& midiIn,
                                                          int config) const {
    const std::string text = SettingsText();
    for (const std::string& member :
         {"\"MidiOut\": \"" + midiOut + "\"", "\"MidiIn\": \"" + midiIn + "\"",
          "\"Config\": " + std::to_string(config)}) {
        if (text.find(member) == std::string::npos) {
            return ::testing::AssertionFailure() << "the settings lack " << member << ":\n" << text;
        }
    }
    return ::testing::AssertionSuccess();
}
