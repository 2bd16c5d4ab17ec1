// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the window reads against what it is drawn on, in a light
// and in a dark desktop palette: at least 4.5:1, lit lamps included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>
#include <string>

#include "GuiFixture.h"
#include "app/qt/views/SpeedButtonView.h"
#include "app/qt/views/ViewLook.h"

namespace {

// Runs the real window once under a light and once under a dark palette and compares text colours
// with the backgrounds behind them. Each case becomes a QPalette that is installed for the whole
// application before the fixture builds the window, and the former palette returns once the window
// is gone. The readability check walks the window's widgets by kind, first with the window as
// started and then with the track buttons down. A second test saves a picture of the same window
// when an environment variable names a folder.
struct PaletteCase {
    const char* name;
    QColor button, buttonText, window, windowText, base, text;
};

// setColor without a colour group sets the role for active, inactive and disabled widgets alike,
// so a later lookup by role does not depend on a widget's state. Roles not named here keep
// QPalette's defaults.
QPalette Make(const PaletteCase& c) {
    QPalette p;
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.buttonText);
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::Text, c.text);
    return p;
}

class TheWindowInEachPalette : public GuiFixture,
                               public ::testing::WithParamInterface<PaletteCase> {
  protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        // Must come before GuiFixture::SetUp, which builds and shows the window: views that take
        // colours while being built then see the palette under test.
        QApplication::setPalette(Make(GetParam()));
        GuiFixture::SetUp();
    }
    void TearDown() override {
        // The window goes first, so that no view is left to react when the palette changes back.
        GuiFixture::TearDown();
        QApplication::setPalette(saved_);
    }

    void ExpectReadable(const QWidget& w, const QColor& text, const QColor& background,
                        const std::string& what) {
        // EXPECT rather than ASSERT: one unreadable text does not hide the others, and each
        // failure names the widget and both colours.
        EXPECT_GE(ContrastRatio(text, background), ReadableContrast)
            << w.objectName().toStdString() << " " << what << ": " << text.name().toStdString()
            << " on " << background.name().toStdString();
    }

    void ExpectEveryTextReadable() {
        // findChildren searches all descendants, so labels nested in panels are found too.
        for (const QLabel* l : Window().findChildren<QLabel*>()) {
            ExpectReadable(*l, l->palette().color(QPalette::WindowText),
                           l->palette().color(QPalette::Window), "text");
        }
        for (const QGroupBox* g : Window().findChildren<QGroupBox*>()) {
            ExpectReadable(*g, g->palette().color(QPalette::WindowText),
                           g->palette().color(QPalette::Window), "title");
        }
        for (const QRadioButton* r : Window().findChildren<QRadioButton*>()) {
            ExpectReadable(*r, r->palette().color(QPalette::WindowText),
                           r->palette().color(QPalette::Window), "item");
        }
        for (const QComboBox* c : Window().findChildren<QComboBox*>()) {
            ExpectReadable(*c, c->palette().color(QPalette::ButtonText),
                           c->palette().color(QPalette::Button), "text");
        }
        // An entry field is drawn on Base, not on Window, hence its own pair of roles.
        for (const QLineEdit* e : Window().findChildren<QLineEdit*>()) {
            ExpectReadable(*e, e->palette().color(QPalette::Text),
                           e->palette().color(QPalette::Base), "text");
        }
        // These buttons report their caption and face colours themselves, and the face may change
        // with the state, so the palette is not asked.
        for (const SpeedButtonView* b : Window().findChildren<SpeedButtonView*>()) {
            if (!b->Button().Caption().empty()) {
                ExpectReadable(*b, b->CaptionColor(), b->FaceColor(),
                               b->Button().Down() ? "lit caption" : "caption");
            }
        }
    }

  private:
    QPalette saved_;
};

TEST_P(TheWindowInEachPalette, KeepsEveryCaptionReadableAgainstItsBackground) {
    ExpectEveryTextReadable();
    // Lit: every track (red lamps), and the switches beside their captions.
    for (SpeedButton& track : Controller().controls.tracks.buttons) {
        // Sets the state on the control directly, without a click; the next pass then reads the
        // colours anew.
        track.SetDown(true);
    }
    ExpectEveryTextReadable();
}

// The window under the dark palette, for the documentation.
TEST_P(TheWindowInEachPalette, IsPicturedWhenAsked) {
    const char* folder = std::getenv("KESTRUNE_PALETTE_PICTURES");
    if (folder == nullptr) {
        GTEST_SKIP() << "KESTRUNE_PALETTE_PICTURES is not set";
    }
    // The suffix selects the PNG format. With the folder "out" the dark case is saved as
    // "out/screenshot-dark.png"; save creates no folder, so it must exist.
    const QString file = QString::fromUtf8(folder) + "/screenshot-" + GetParam().name + ".png";
    EXPECT_TRUE(Window().grab().save(file)) << file.toStdString();
}

// The colours are given by position: button, its text, window, its text, base, its text. The name
// ends up in the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Palettes, TheWindowInEachPalette,
    ::testing::Values(PaletteCase{"light", QColor(0xEF, 0xEF, 0xEF), Qt::black,
                                  QColor(0xEF, 0xEF, 0xEF), Qt::black, Qt::white, Qt::black},
                      // The "darker" look of common desktop themes: dark grey, light text.
                      PaletteCase{"dark", QColor(0x35, 0x35, 0x35), QColor(0xE0, 0xE0, 0xE0),
                                  QColor(0x2D, 0x2D, 0x2D), QColor(0xE0, 0xE0, 0xE0),
                                  QColor(0x23, 0x23, 0x23), QColor(0xE0, 0xE0, 0xE0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
