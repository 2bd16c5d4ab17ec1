// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/qt/AppView.h"

// Runs the program's window inside the test process and drives it with simulated mouse clicks on
// its views. SetUp points XDG_CONFIG_HOME at the temporary folder before Start builds the program,
// and TearDown restores the variable after the program is gone. Start must come before clicking or
// reading views, because those calls dereference app, which Close empties again.
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        previous_ = old;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    // A variable that was set but empty is put back as empty; only one that did not exist is
    // removed.
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

bool IsItemOf(const std::string& text, const std::string& port) {
    // Escaping keeps a port name literal: for "A.1", "12-A.1" matches, but "0-AB1" and "0-A.1 x"
    // do not.
    const QRegularExpression item(
        QStringLiteral("^[0-9]+-%1$")
            .arg(QRegularExpression::escape(QString::fromStdString(port))));
    return item.match(QString::fromStdString(text)).hasMatch();
}

void PickInList(QComboBox& combo, const std::string& port) {
    combo.showPopup();
    ClickInOpenList(combo, port);
}

void ClickInOpenList(QComboBox& combo, const std::string& port) {
    QAbstractItemView* list = combo.view();
    for (int row = 0; row < combo.count(); ++row) {
        if (IsItemOf(combo.itemText(row).toStdString(), port)) {
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the list itself. With duplicate names the first row wins.
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    }
    combo.hidePopup();
    ADD_FAILURE() << "the list does not show " << port;
}

bool RunWithin(int milliseconds, const std::function<bool()>& done) {
    QDeadlineTimer giveUp(milliseconds);
    // The condition is tested before the deadline, so one that already holds succeeds even with 0
    // ms.
    while (!done()) {
        if (giveUp.hasExpired()) {
            return false;
        }
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ProgramWindow::SetUp() {
    ASSERT_TRUE(folder.isValid());
    configHome =
        std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", folder.path().toStdString());
}

void ProgramWindow::TearDown() {
    // The program goes first, while its environment and error sink still exist; errors recorded
    // during its destruction are therefore reported below.
    app.reset();
    configHome.reset();
    for (const auto& box : errors.boxes) {
        ADD_FAILURE() << "error box \"" << box.caption << "\": " << box.message;
    }
}

std::string ProgramWindow::SettingsFile() const {
    return folder.filePath(QStringLiteral("KESTRUN.json")).toStdString();
}

void ProgramWindow::WriteSettings(const QJsonObject& values) {
    QFile file(QString::fromStdString(SettingsFile()));
    // A failed assertion leaves only this helper; the calling test runs on unless it checks for
    // fatal failures.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(values).toJson());
}

QJsonObject ProgramWindow::ReadSettings() const {
    QFile file(QString::fromStdString(SettingsFile()));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

void ProgramWindow::Start() {
    ProgramOptions options;
    // The program gets a pointer to the fixture's sink, so app must not outlive errors.
    options.errors = &errors;
    options.webModulePlaces = webModulePlaces;
    if (options.webModulePlaces.empty()) {
        options.webModulePlaces = {KESTRUNE_WEB_MODULE_PATH};
    }
    app = std::make_unique<Program>(options);
    app->Window().show();
    QApplication::processEvents();
}

void ProgramWindow::Close() {
    app->Window().close();
    app.reset();
}

QWidget& ProgramWindow::View(const Control& control) const {
    return ViewOrFail(*app, control);
}

void ProgramWindow::Click(const Control& control) {
    QTest::mouseClick(&View(control), Qt::LeftButton);
}

std::string ProgramWindow::ShownTime() const {
    const auto text = [this](const Control& label) {
        // A view of another type yields "?", as in "01:?:03.04", so a comparison fails without a
        // null dereference.
        auto* shown = qobject_cast<QLabel*>(&View(label));
        return shown == nullptr ? std::string("?") : shown->text().toStdString();
    };
    return text(Controller().controls.timecode.hours) + ":" +
           text(Controller().controls.timecode.minutes) + ":" +
           text(Controller().controls.timecode.seconds) + "." +
           text(Controller().controls.timecode.frames);
}

std::string ProgramWindow::ShownPort(const Control& selector) const {
    auto* combo = qobject_cast<QComboBox*>(&View(selector));
    return combo == nullptr ? std::string("?") : combo->currentText().toStdString();
}
