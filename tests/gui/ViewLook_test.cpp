// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a caption into its width: the widest stretch from 99 down to 75
// that fits, the font unchanged when the text fits as it is.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "GuiFixture.h"
#include "app/qt/ViewLook.h"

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

class LabelFit : public GuiFixture {};

TEST_F(LabelFit, EveryLabelOfTheWindowShowsItsWholeCaption) {
    const auto labels = window().findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        if (label->font().stretch() > 75) {
            EXPECT_LE(Advance(label->font(), label->text()), label->width());
        }
    }
}

}  // namespace
