// SPDX-License-Identifier: GPL-3.0-or-later
// The window drawn larger: by the zoom keys or by the operator's resize,
// every control keeps its place in proportion, its text grows with it, and
// the transport glyphs are drawn for their size.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include "GuiFixture.h"
#include "app/qt/views/MainWindow.h"
#include "app/qt/views/SpeedButtonView.h"
#include "app/qt/views/SpinEditView.h"

namespace {

class TheScaledWindow : public GuiFixture {
  protected:
    MainWindow& Main() const { return app->Window(); }

    void Press(Qt::Key key) { QTest::keyClick(&Window(), key, Qt::ControlModifier); }
};

struct ZoomCase {
    std::vector<Qt::Key> keys;
    int percent;
    QSize size;
};

// The offscreen screen is 800 x 800 and the frame 2 pixels wide all round:
// a step larger stops at 164 %, the largest scale whose window fits on it.
TEST_F(TheScaledWindow, StepsByAQuarterWithTheZoomKeysWithinTheScreen) {
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    const std::vector<ZoomCase> cases = {
        {{Qt::Key_Plus}, 125, {606, 373}},
        {{Qt::Key_Equal}, 150, {728, 447}},
        {{Qt::Key_Plus, Qt::Key_Plus}, 164, {795, 489}},
        {{Qt::Key_Minus}, 150, {728, 447}},
        {{Qt::Key_Minus, Qt::Key_Minus}, 100, {485, 298}},
        {{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0}, 100, {485, 298}},
    };
    for (const ZoomCase& c : cases) {
        for (Qt::Key key : c.keys) {
            Press(key);
        }
        EXPECT_EQ(Main().ScalePercent(), c.percent) << c.keys.size() << " keys to " << c.percent;
        EXPECT_EQ(Window().size(), c.size) << c.percent;
        EXPECT_EQ(Controller().placement.scalePercent, c.percent);
    }
}

// Layout rectangles relative to the client area at scale 1, and where they
// stand at 200 %.
TEST_F(TheScaledWindow, PlacesAndSizesEveryControlInProportion) {
    WindowControls& c = Controller().controls;
    struct Expected {
        const Control& control;
        QRect atOne;
    };
    const std::vector<Expected> controls = {
        {c.transport.play, {120, 12, 25, 23}},
        {c.ports.input, {308, 4, 173, 22}},
        {c.tracks.buttons[9], {8 + 8 + 24, 98 + 16, 24, 17}},
        {c.timecode.hours, {16, 217, 36, 35}},
        {c.configChoice, {224, 52, 129, 69}},
        {c.locates.memories[2], {384, 68 + 56, 93, 26}},
        {c.statusBar, {0, 272, 485, 26}},
    };
    Window().resize(970, 596);
    ASSERT_EQ(Main().ScalePercent(), 200);
    for (const Expected& e : controls) {
        EXPECT_EQ(RectInWindow(e.control), QRect(e.atOne.topLeft() * 2, e.atOne.size() * 2))
            << e.control.Name();
    }

    // Wider than the proportions allow: the height sets the scale, and the
    // layout stands centred across the width.
    Window().resize(1200, 596);
    EXPECT_EQ(Main().ScalePercent(), 200);
    EXPECT_EQ(RectInWindow(c.transport.play), QRect(115 + 240, 24, 50, 46));
    EXPECT_EQ(RectInWindow(c.statusBar), QRect(115, 544, 970, 52));
}

TEST_F(TheScaledWindow, GrowsEveryFontWithTheScale) {
    WindowControls& c = Controller().controls;
    const auto field = [this](const Control& control) {
        return View(control).findChild<QLineEdit*>()->font();
    };
    const auto caption = [this](const Control& control) {
        return static_cast<SpeedButtonView&>(View(control)).CaptionFont();
    };
    const auto own = [this](const Control& control) { return View(control).font(); };
    struct Text {
        const Control& control;
        std::function<QFont(const Control&)> font;
        QString sample;
    };
    const std::vector<Text> texts = {
        {c.timecode.hours, own, "00"},
        {c.commands.allInputLabel, own, "ALL INPUT"},
        {c.locates.memories[0], field, "00:00:00.00"},
        {c.commands.armAll, caption, "ARM ALL"},
        {c.ports.output, own, "SELECT"},
        {c.statusBar, own, "HD24"},
    };
    std::vector<QFontMetrics> before;
    for (const Text& t : texts) {
        before.emplace_back(t.font(t.control));
    }
    const QFontMetrics radioBefore(View(c.configChoice).findChild<QRadioButton*>()->font());

    Window().resize(970, 596);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].control.Name());
        const QFontMetrics after(texts[i].font(texts[i].control));
        EXPECT_NEAR(after.height(), 2 * before[i].height(), 0.15 * 2 * before[i].height());
        EXPECT_NEAR(after.horizontalAdvance(texts[i].sample),
                    2 * before[i].horizontalAdvance(texts[i].sample),
                    0.15 * 2 * before[i].horizontalAdvance(texts[i].sample));
    }
    const QFontMetrics radioAfter(View(c.configChoice).findChild<QRadioButton*>()->font());
    EXPECT_NEAR(radioAfter.height(), 2 * radioBefore.height(), 0.3 * radioBefore.height());
    for (QLabel* label : Window().findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
    }
}

// The part of the button's picture that is not its face: the glyph with its
// outline.
struct GlyphPixels {
    QRect bounds;
    // The most pixels on one row that are neither face nor pure fill: the
    // outline and its smoothing, where a stretched picture smears.
    int widestEdges = 0;
};

GlyphPixels Measure(const QImage& button, const QColor& fill) {
    const QRgb face = button.pixel(1, 1);
    const auto near = [](QRgb a, const QColor& b) {
        return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
                   std::abs(qBlue(a) - b.blue()) <=
               12;
    };
    GlyphPixels found;
    for (int y = 0; y < button.height(); ++y) {
        int edges = 0;
        for (int x = 0; x < button.width(); ++x) {
            const QRgb pixel = button.pixel(x, y);
            if (pixel == face) {
                continue;
            }
            found.bounds |= QRect(x, y, 1, 1);
            edges += near(pixel, fill) ? 0 : 1;
        }
        found.widestEdges = std::max(found.widestEdges, edges);
    }
    return found;
}

TEST_F(TheScaledWindow, DrawsTheGlyphsForTheirSize) {
    const QColor playFill(0, 176, 0);
    QWidget& play = View(Controller().controls.transport.play);
    const GlyphPixels atOne = Measure(play.grab().toImage(), playFill);
    ASSERT_GT(atOne.bounds.width(), 8);

    Window().resize(1455, 894);
    ASSERT_EQ(Main().ScalePercent(), 300);
    const QImage big = play.grab().toImage();
    ASSERT_EQ(big.size(), QSize(75, 69));
    const GlyphPixels atThree = Measure(big, playFill);
    // The outline and its smoothing stay as wide as at scale 1.
    EXPECT_NEAR(atThree.bounds.width(), 3 * atOne.bounds.width(), 5);
    EXPECT_NEAR(atThree.bounds.height(), 3 * atOne.bounds.height(), 5);
    // Drawn for the size, the edges stay as narrow as at scale 1; a picture
    // stretched three times has them three times as wide.
    EXPECT_LE(atThree.widestEdges, atOne.widestEdges + 2);
}

// The dark pixels of a picture: an arrow on its button.
QRect DarkPixels(const QImage& image, const QRect& within) {
    QRect found;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (QColor(image.pixel(x, y)).lightness() < 110) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// The radio dots, the spin edits' arrows and the selectors' arrows grow
// with the rest, at 300 % and once more at 100 % after it.
TEST_F(TheScaledWindow, DrawsTheIndicatorsForTheScale) {
    WindowControls& c = Controller().controls;
    auto* radio = View(c.configChoice).findChild<QRadioButton*>();
    auto& spin = static_cast<SpinEditView&>(View(c.locates.memories[0]));
    auto& selector = static_cast<QComboBox&>(View(c.ports.output));
    const auto dot = [radio] {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    };
    const auto spinArrow = [&spin] {
        const QImage image = spin.UpArrow()->grab().toImage();
        // Inside the button's bevel.
        return DarkPixels(image, image.rect().adjusted(2, 2, -2, -2));
    };
    const auto selectorArrow = [&selector] {
        QStyleOptionComboBox option;
        option.initFrom(&selector);
        option.subControls = QStyle::SC_All;
        const QRect room = selector.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxArrow, &selector);
        return DarkPixels(selector.grab().toImage(), room.adjusted(1, 1, -1, -1));
    };
    const QSize dotAtOne = dot().size();
    const QSize spinAtOne = spinArrow().size();
    const QSize selectorAtOne = selectorArrow().size();
    ASSERT_GT(spinAtOne.width(), 2);
    ASSERT_GT(selectorAtOne.width(), 2);

    Window().resize(1455, 894);
    ASSERT_EQ(Main().ScalePercent(), 300);
    EXPECT_EQ(dot().size(), dotAtOne * 3);
    EXPECT_GE(spinArrow().width(), 2 * spinAtOne.width()) << spinAtOne.width();
    EXPECT_GE(selectorArrow().width(), 2 * selectorAtOne.width()) << selectorAtOne.width();

    Window().resize(485, 298);
    ASSERT_EQ(Main().ScalePercent(), 100);
    EXPECT_EQ(dot().size(), dotAtOne);
    EXPECT_EQ(spinArrow().size(), spinAtOne);
    EXPECT_EQ(selectorArrow().size(), selectorAtOne);
}

}  // namespace
