// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon's bundled pixels against the pictures they were made
// from: every size bundled, pixel for pixel.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/qt/views/Glyphs.h"

namespace {

TEST(ProgramIcon, EverySizeShowsThePictureItWasMadeFrom) {
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_FALSE(sizes.isEmpty());
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        ASSERT_EQ(size.width(), size.height());
        const QImage drawn(QStringLiteral(KESTRUNE_ICON_DIR "/kestrune-%1.png").arg(size.width()));
        ASSERT_FALSE(drawn.isNull());
        // Both through a pixmap, which keeps its pixels premultiplied.
        const QImage shown = icon.pixmap(size).toImage();
        const QImage expected = QPixmap::fromImage(drawn).toImage();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace
