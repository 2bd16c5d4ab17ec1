// SPDX-License-Identifier: GPL-3.0-or-later
// Where and how large the window first stands, from what the settings file
// kept, and what it keeps when the program ends, on the offscreen screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "app/qt/process/Program.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeSocket.h"
#include "support/MemorySettingsFile.h"
#include "support/RecordingErrorSink.h"

namespace {

class TheWindowPlacement : public ::testing::Test {
  protected:
    void Start() {
        ProgramOptions options;
        options.midi = &midi;
        options.settings = &settings;
        options.sockets = &sockets;
        options.errors = &errors;
        app = std::make_unique<Program>(options);
        app->Window().show();
        QApplication::processEvents();
    }

    void Keep(const MemorySettingsFile::Values& values) { settings.values = values; }

    std::optional<std::int32_t> Kept(const char* name) const {
        const auto found = settings.values->find(name);
        if (found == settings.values->end()) {
            return std::nullopt;
        }
        return std::get<std::int32_t>(found->second);
    }

    FakeMidiSystem midi;
    MemorySettingsFile settings;
    FakeSocketFactory sockets;
    RecordingErrorSink errors;
    std::unique_ptr<Program> app;
};

struct KeptCase {
    const char* name;
    MemorySettingsFile::Values kept;
    // Where the frame stands; unset: centred on the screen.
    std::optional<QPoint> at;
    QSize size;
};

// Whether a span of the given length starting at start is centred on
// [0, whole) within one pixel.
bool CentredWithinAPixel(int start, int length, int whole) {
    return std::abs(2 * start + length - whole) <= 2;
}

TEST_F(TheWindowPlacement, StandsWhereTheFileSaysOrCentredWhenThatIsOffEveryScreen) {
    const std::vector<KeptCase> cases = {
        {"nothing kept", {}, std::nullopt, {485, 298}},
        {"a place", {{"WindowLeft", 40}, {"WindowTop", 30}}, QPoint(40, 30), {485, 298}},
        {"a place and a scale",
         {{"WindowLeft", 40}, {"WindowTop", 30}, {"WindowScale", 150}},
         QPoint(40, 30),
         {728, 447}},
        {"a scale only", {{"WindowScale", 150}}, std::nullopt, {728, 447}},
        {"right of the screen", {{"WindowLeft", 800}, {"WindowTop", 30}}, std::nullopt, {485, 298}},
        {"above the screen", {{"WindowLeft", 40}, {"WindowTop", -1}}, std::nullopt, {485, 298}},
        {"a place of text",
         {{"WindowLeft", std::string("40")}, {"WindowTop", 30}},
         std::nullopt,
         {485, 298}},
        {"too small a scale", {{"WindowScale", 20}}, std::nullopt, {485, 298}},
        // The screen is 800 x 800 and the frame 2 pixels wide all round: 300 %
        // does not fit, 164 % is the largest scale that does.
        {"a scale for a larger screen", {{"WindowScale", 300}}, std::nullopt, {795, 489}},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Keep(c.kept);
        Start();
        const QRect frame = app->Window().frameGeometry();
        EXPECT_EQ(app->Window().size(), c.size);
        if (c.at) {
            EXPECT_EQ(frame.topLeft(), *c.at);
        } else {
            EXPECT_TRUE(CentredWithinAPixel(frame.x(), frame.width(), 800)) << frame.x();
            EXPECT_TRUE(CentredWithinAPixel(frame.y(), frame.height(), 800)) << frame.y();
        }
        app.reset();
    }
}

TEST_F(TheWindowPlacement, KeepsThePlaceAndScaleTheOperatorLeftItAt) {
    Start();
    app->Window().move(60, 70);
    app->Window().resize(728, 447);
    app->Window().close();
    app.reset();
    EXPECT_EQ(Kept("WindowLeft"), 60);
    EXPECT_EQ(Kept("WindowTop"), 70);
    EXPECT_EQ(Kept("WindowScale"), 150);

    Start();
    EXPECT_EQ(app->Window().pos(), QPoint(60, 70));
    EXPECT_EQ(app->Window().size(), QSize(728, 447));
    // Maximized, the layout grows to fill it, but what is kept is the
    // window the operator will get back.
    app->Window().showMaximized();
    QApplication::processEvents();
    app.reset();
    EXPECT_EQ(Kept("WindowLeft"), 60);
    EXPECT_EQ(Kept("WindowScale"), 150);
}

// A save that fails half-way through the placement stores none of it, nor
// anything else, and says so once.
TEST_F(TheWindowPlacement, SavesNothingWhenTheFileTakesOnlyPartOfIt) {
    Keep({{"Config", 2}});
    Start();
    settings.failWritesAfter = 1;
    app.reset();
    EXPECT_EQ(errors.boxes.size(), 1U);
    EXPECT_EQ(settings.values, (MemorySettingsFile::Values{{"Config", 2}}));
    settings.failWritesAfter = -1;
    settings.Commit();
    EXPECT_EQ(settings.values, (MemorySettingsFile::Values{{"Config", 2}}))
        << "a write of the failed save was left waiting";
}

}  // namespace
