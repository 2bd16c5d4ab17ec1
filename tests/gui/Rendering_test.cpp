// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel probes on the rendered window: the lamps show their colours inside
// their buttons, and only there.
#include <QImage>
#include <QPixmap>
#include <QtTest/QTest>

#include "GuiFixture.h"

namespace {

// Counts coloured pixels in a grab of the whole window to tell which lamps are lit and which
// glyphs are drawn. The fixture's helpers turn a control into its rectangle in the window and
// search the image there, so image and rectangles must share one scale. Lamps are matched by exact
// colour, glyphs by ranges. An image is a snapshot: after a button changes, a new Render is needed
// to see it.
const QColor Red(255, 0, 0);
const QColor Maroon(128, 0, 0);
const QColor Olive(128, 128, 0);

class TheRenderedWindow : public GuiFixture {
  protected:
    QImage Render() { return Window().grab().toImage(); }

    // How many pixels of the control's rectangle have exactly the colour.
    int CountIn(const QImage& image, const Control& control, const QColor& colour) {
        const QRect r = RectInWindow(control);
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Comparing rgb() values leaves out alpha and any precision beyond 8 bits a
                // channel.
                if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                    ++count;
                }
            }
        }
        return count;
    }
    // At least a third of the rectangle is filled with the lamp's colour.
    bool Lit(const QImage& image, const Control& control, const QColor& colour) {
        const QRect r = RectInWindow(control);
        // Multiplied rather than divided, so no remainder is lost: a rectangle of 200 pixels needs
        // 67, as 67 * 3 = 201.
        return CountIn(image, control, colour) * 3 >= r.width() * r.height();
    }
};

TEST_F(TheRenderedWindow, IsExactlyTheClientArea) {
    const QPixmap pixmap = Window().grab();
    // At a ratio of 1 a pixel of the image is a unit of the layout, which the pixel counts in the
    // other tests rely on.
    EXPECT_EQ(pixmap.devicePixelRatio(), 1.0);
    EXPECT_EQ(pixmap.size(), QSize(485, 298));
}

TEST_F(TheRenderedWindow, ShowsLampsInTheirColoursAndUpButtonsInNone) {
    QTest::mouseClick(&View(Controller().controls.tracks.buttons[0]), Qt::LeftButton);
    Controller().controls.commands.allInput.SetDown(true);
    Controller().controls.commands.remote.SetDown(true);
    // Shows that the click reached the button; otherwise a dark lamp below could mean either a
    // lost click or a painting error.
    ASSERT_TRUE(Controller().controls.tracks.buttons[0].Down());

    const QImage image = Render();
    EXPECT_TRUE(Lit(image, Controller().controls.tracks.buttons[0], Red));
    EXPECT_TRUE(Lit(image, Controller().controls.commands.allInput, Maroon));
    EXPECT_TRUE(Lit(image, Controller().controls.commands.remote, Olive));
    // The casts give the list one element type, as the braces need.
    for (const Control* up :
         {static_cast<const Control*>(&Controller().controls.tracks.buttons[1]),
          static_cast<const Control*>(&Controller().controls.commands.autoInput)}) {
        for (const QColor& colour : {Red, Maroon, Olive}) {
            EXPECT_EQ(CountIn(image, *up, colour), 0) << up->Name();
        }
    }
}

TEST_F(TheRenderedWindow, DarkensALampWhenItsButtonGoesUp) {
    Controller().controls.commands.rehearse.SetDown(true);
    // Lit is checked first, so the zero further down shows a change and not a lamp that never
    // shone.
    ASSERT_TRUE(Lit(Render(), Controller().controls.commands.rehearse, Maroon));
    Controller().controls.commands.rehearse.SetDown(false);
    EXPECT_EQ(CountIn(Render(), Controller().controls.commands.rehearse, Maroon), 0);
}

TEST_F(TheRenderedWindow, PaintsTransportGlyphsInTheirColours) {
    const QImage image = Render();
    auto count = [&](const Control& button, auto predicate) {
        const QRect r = RectInWindow(button);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += predicate(image.pixelColor(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    // Ranges let through the blended shades at a glyph's edges. No two of the five overlap, so a
    // pixel counts for one colour at most: blue needs red below 80, for example, and purple needs
    // it above 100.
    auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 80 && c.green() < 120; };
    auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 180 && c.blue() < 80; };
    auto green = [](QColor c) { return c.green() > 140 && c.red() < 80 && c.blue() < 80; };
    auto red = [](QColor c) { return c.red() > 180 && c.green() < 60 && c.blue() < 60; };
    auto purple = [](QColor c) { return c.red() > 100 && c.blue() > 140 && c.green() < 60; };
    EXPECT_GT(count(Controller().controls.transport.rewind, blue), 40);
    EXPECT_GT(count(Controller().controls.transport.fastForward, blue), 40);
    EXPECT_GT(count(Controller().controls.transport.stop, yellow), 40);
    EXPECT_GT(count(Controller().controls.transport.play, green), 40);
    EXPECT_GT(count(Controller().controls.transport.record, red), 40);
    EXPECT_GT(count(Controller().controls.transport.eject, purple), 40);
    // Also shows that the rectangle takes in nothing of the blue glyphs on the other buttons.
    EXPECT_EQ(count(Controller().controls.transport.play, blue), 0);
}

}  // namespace
