// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the test binaries that drive the real window: every test runs
// in one QApplication, on the offscreen platform unless another platform is
// asked for.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
