// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's QR code as drawn: a whole number of pixels a module, the
// quiet zone white all round, every module as the generator made it, and a
// reader that decodes the picture gets the address back.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/qt/views/QrCodeView.h"

namespace {

// Grabs the QR view as an image and compares it with the geometry and modules the view itself
// reports, then has an outside reader decode it. A case pairs a text with a view size. The view is
// sized and given its text before the grab, as the picture depends on both. White is the shared
// probe: a pixel counts as light only when it is exactly white.
struct Drawn {
    QString text;
    QSize size;
};

bool White(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == Qt::white;
}

TEST(TheQrCodeView, DrawsEveryModuleInWholePixelsInsideAWhiteQuietZone) {
    const std::vector<Drawn> cases = {
        {"http://127.0.0.1:8760/#code=042137", {200, 200}},
        {"http://192.168.178.120:65535/#code=999999", {333, 260}},
        {"http://[fd00::1234:5678:9abc:def0]:8760/#code=000001", {480, 520}},
    };
    for (const Drawn& c : cases) {
        QWidget window;
        auto* view = new QrCodeView(&window);
        view->resize(c.size);
        view->SetText(c.text);
        const QImage image = view->grab().toImage();
        const int side = view->ModulesASide();
        const int pixels = view->ModulePixels();
        // 21 modules is the side of the smallest QR code.
        ASSERT_GE(side, 21) << c.text.toStdString();
        // The shorter side of the view decides and the division rounds down. With 29 modules and a
        // quiet zone of 4, a 200 pixel side would give 200 / 37 = 5 pixels a module.
        EXPECT_EQ(pixels, std::min(c.size.width(), c.size.height()) /
                              (side + 2 * QrCodeView::QuietModules));
        ASSERT_GE(pixels, 2) << c.text.toStdString();
        const QRect code = view->CodeRect();
        EXPECT_EQ(code.size(), QSize(side * pixels, side * pixels));
        // One pixel of play, because an odd remainder cannot be split evenly and QRect's centre is
        // a whole number.
        EXPECT_LE(std::abs(code.center().x() - image.width() / 2), 1);
        const QRect quiet =
            code.adjusted(-QrCodeView::QuietModules * pixels, -QrCodeView::QuietModules * pixels,
                          QrCodeView::QuietModules * pixels, QrCodeView::QuietModules * pixels);
        // This has to hold before the loops below, which read pixels all over the rectangle.
        ASSERT_TRUE(image.rect().contains(quiet)) << c.text.toStdString();
        int darkInQuietZone = 0;
        // QRect's bottom and right are the last coordinates inside it, hence the inclusive bounds.
        for (int y = quiet.top(); y <= quiet.bottom(); ++y) {
            for (int x = quiet.left(); x <= quiet.right(); ++x) {
                darkInQuietZone += !code.contains(x, y) && !White(image, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(darkInQuietZone, 0) << c.text.toStdString();
        // Each module's square, corners and centre, is all dark or all white.
        int wrong = 0;
        for (int my = 0; my < side; ++my) {
            for (int mx = 0; mx < side; ++mx) {
                const int left = code.left() + mx * pixels;
                const int top = code.top() + my * pixels;
                // The corners catch a module that is off by one pixel. At 5 pixels a module and
                // left 20, the probes are at x 20, 22 and 24.
                for (const QPoint p :
                     {QPoint(left, top), QPoint(left + pixels - 1, top),
                      QPoint(left + pixels / 2, top + pixels / 2), QPoint(left, top + pixels - 1),
                      QPoint(left + pixels - 1, top + pixels - 1)}) {
                    // White and Dark must be opposites, so equal answers are a mismatch. This
                    // counts probes, up to five a module.
                    wrong += White(image, p.x(), p.y()) == view->Dark(mx, my) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.text.toStdString();
    }
}

TEST(TheQrCodeView, DrawsNothingButWhiteWithoutAText) {
    QWidget window;
    auto* view = new QrCodeView(&window);
    view->resize(200, 200);
    // A code is set first, so that the empty text has one to clear away.
    view->SetText("http://127.0.0.1:8760/#code=042137");
    view->SetText({});
    const QImage image = view->grab().toImage();
    EXPECT_EQ(view->ModulesASide(), 0);
    EXPECT_TRUE(view->accessibleName().isEmpty());
    // Every seventh pixel each way is sampled: 29 by 29 probes on a 200 pixel square.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            ASSERT_TRUE(White(image, x, y)) << x << "," << y;
        }
    }
}

#if !defined(_WIN32)
// zbarimg reads the picture as a phone's camera app would.
TEST(TheQrCodeView, DecodesToTheAddressWithItsCode) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& text : {QString("http://127.0.0.1:8760/#code=042137"),
                                QString("http://[fd00::20]:8760/#code=123456"),
                                QString("http://192.168.178.120:65535/#code=999999")}) {
        QWidget window;
        auto* view = new QrCodeView(&window);
        view->resize(240, 240);
        view->SetText(text);
        const QString file = folder.filePath("code.png");
        ASSERT_TRUE(view->grab().toImage().save(file));
        QProcess reader;
        // The order matters: all symbologies are turned off, then QR alone is turned on. With
        // --raw the output is the bare text without a type prefix.
        reader.start("zbarimg", {"--raw", "-q", "-Sdisable", "-Sqrcode.enable", file});
        ASSERT_TRUE(reader.waitForFinished(20000)) << "zbarimg (zbar-tools) did not end";
        // Checked before the exit code, which means nothing after a crash.
        ASSERT_EQ(reader.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString(),
                  text.toStdString());
    }
}
#endif

}  // namespace
