// SPDX-License-Identifier: GPL-3.0-or-later
// The fault tests run the real window in one QApplication. Before anything
// else, while the process has a single thread, it takes a private mount
// namespace when the system allows one, so that a test may mount a tiny or
// read-only file system that nobody else sees.
#include <QApplication>

#include <gtest/gtest.h>

#include "PrivateMounts.h"

int main(int argc, char** argv) {
    EnterPrivateMountNamespace();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
