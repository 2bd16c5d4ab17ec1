// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end tests run inside a Qt application, so that work posted to
// the window's thread runs from a real event loop.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
