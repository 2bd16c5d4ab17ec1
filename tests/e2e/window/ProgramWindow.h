// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real window, offscreen, with its real MIDI system and its
// settings file in a fresh folder that XDG_CONFIG_HOME points at. Errors the
// program would show in a box are recorded instead, and a test that ends
// with one fails.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/process/Program.h"
#include "support/RecordingErrorSink.h"

// Sets an environment variable for as long as it lives.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

// True when the text is a selector's device item "N-name" of that port.
bool IsItemOf(const std::string& text, const std::string& port);

// Opens the selector's real drop-down list and clicks the port's row; a
// failure when the list does not show the port.
void PickInList(QComboBox& combo, const std::string& port);
// Clicks the port's row in the list as it is open now, without refilling it.
void ClickInOpenList(QComboBox& combo, const std::string& port);

// Handles window events until done() holds or the deadline has passed;
// false when it has passed.
bool RunWithin(int milliseconds, const std::function<bool()>& done);

class ProgramWindow : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of the program, in the test's own folder.
    std::string SettingsFile() const;
    void WriteSettings(const QJsonObject& values);
    // The file's object; empty when there is no file or it holds no object.
    QJsonObject ReadSettings() const;

    // Starts the program's window and shows it.
    void Start();
    // Closes the window as the operator does; the program ends its run.
    void Close();

    WindowController& Controller() const { return app->Controller(); }
    QWidget& View(const Control& control) const;
    void Click(const Control& control);
    // "HH:MM:SS.FF" as the four time code labels of the window show it.
    std::string ShownTime() const;
    // The text the port selector's view shows.
    std::string ShownPort(const Control& selector) const;

    QTemporaryDir folder;
    // Where the program looks for the web remote's module; empty for the
    // one the build made.
    std::vector<std::filesystem::path> webModulePlaces;
    std::unique_ptr<ScopedEnvironment> configHome;
    RecordingErrorSink errors;
    std::unique_ptr<Program> app;
};
