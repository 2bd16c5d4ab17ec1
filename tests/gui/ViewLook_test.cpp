// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a caption into its width: the widest stretch from 99 down to 75
// that fits, the font unchanged when the text fits as it is. The system's
// font stays itself inside a window of another font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "GuiFixture.h"
#include "app/qt/views/ViewLook.h"

namespace {

int Advance(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

QFont Stretched(QFont font, int stretch) {
    font.setStretch(stretch);
    return font;
}

TEST(FittedFont, NarrowsToTheWidestStretchThatFits) {
    const QFont font = ToQFont(TextFont{});
    const QString text = QStringLiteral("ALL INPUT");
    const int natural = Advance(font, text);
    ASSERT_GT(natural, 20);
    // From a pixel short down to what even stretch 75 cannot reach.
    for (const int width : {natural - 1, natural * 9 / 10, natural * 8 / 10, natural * 6 / 10}) {
        SCOPED_TRACE(width);
        const QFont fitted = FittedFont(font, text, width);
        const int stretch = fitted.stretch();
        ASSERT_GE(stretch, 75);
        ASSERT_LE(stretch, 99);
        if (stretch > 75) {
            EXPECT_LE(Advance(fitted, text), width);
        }
        if (stretch < 99) {
            EXPECT_GT(Advance(Stretched(font, stretch + 1), text), width)
                << "stretch " << stretch + 1 << " fits too";
        }
    }
}

TEST(FittedFont, LeavesTextThatFitsAlone) {
    const QFont font = ToQFont(TextFont{});
    const QString text = QStringLiteral("SELECT");
    EXPECT_EQ(FittedFont(font, text, Advance(font, text)), font);
    EXPECT_EQ(FittedFont(font, QString(), 0), font);
}

// A system font that took the window's style hint would be another font to
// Qt: its engine and fallback families would load a second time.
TEST(SystemFont, StaysWholeInsideAWindowOfAnotherFont) {
    for (const int scale : {100, 150}) {
        SCOPED_TRACE(scale);
        QWidget window;
        window.setFont(ToQFont(TextFont{"Arial", 11, ColorWindowText}, scale));
        QLabel label(&window);
        const QFont system = ToQFont(TextFont{"", 11, ColorWindowText}, scale);
        label.setFont(system);
        EXPECT_EQ(label.font().key().toStdString(), system.key().toStdString());
        if (scale == 100) {
            EXPECT_EQ(label.font().key().toStdString(), QApplication::font().key().toStdString());
        }
    }
}

class EveryLabelOfTheWindow : public GuiFixture {};

TEST_F(EveryLabelOfTheWindow, ShowsItsWholeCaption) {
    const auto labels = Window().findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        if (label->font().stretch() > 75) {
            EXPECT_LE(Advance(label->font(), label->text()), label->width());
        }
    }
}

}  // namespace

// Contrast ratios as the WCAG formula gives them, worked out apart from the
// program; greys at the 4.5 boundary tell a luminance off by a little.
TEST(ContrastRatio, MatchesTheWcagFormula) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), QColor(255, 255, 255), 21.000000},
        {QColor(118, 118, 118), QColor(255, 255, 255), 4.542225},
        {QColor(119, 119, 119), QColor(255, 255, 255), 4.478089},
        {QColor(255, 0, 0), QColor(255, 255, 255), 3.998477},
        {QColor(0, 0, 255), QColor(255, 255, 255), 8.592471},
        {QColor(0, 255, 0), QColor(0, 0, 0), 15.304000},
        {QColor(128, 128, 0), QColor(240, 240, 240), 3.681413},
        {QColor(10, 10, 10), QColor(0, 0, 0), 1.060705},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.name().toStdString() + " on " + c.b.name().toStdString());
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 5e-7);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 5e-7);
    }
}
