// SPDX-License-Identifier: GPL-3.0-or-later
// The fault tests run the real window in one QApplication. Before anything
// else, while the process has a single thread, it takes a private mount
// namespace when the system allows one, so that a test may mount a tiny or
// read-only file system that nobody else sees, and puts a /dev/shm of its
// own there for the JACK servers and clients it kills.
#include <QApplication>

#include <gtest/gtest.h>

#include "PrivateMounts.h"
#include "SharedMemoryOfItsOwn.h"

int main(int argc, char** argv) {
    EnterPrivateMountNamespace();
    MountPrivateSharedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SharedMemoryOfItsOwn);
    return RUN_ALL_TESTS();
}
