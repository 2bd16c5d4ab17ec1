// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window end-to-end tests. Each test is a process of its
// own (one ctest test a case) in a mount namespace of its own, with an empty
// /dev/shm and a JACK server of its own there. The tests start the program
// and kill it, and a JACK client killed while it opens can leave libjack's
// metadata lock in /dev/shm held, so that every later client of the user
// waits for ever: here that harms no other test and no program of the
// person who runs the tests. The namespace is taken first, while the
// process has one thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "PrivateMounts.h"
#include "SharedMemoryOfItsOwn.h"
#include "TestsJackServer.h"

namespace {

std::unique_ptr<PrivateJackServer>& Server() {
    static std::unique_ptr<PrivateJackServer> server;
    return server;
}

class OwnJackServer : public SharedMemoryOfItsOwn {
  public:
    void SetUp() override {
        SharedMemoryOfItsOwn::SetUp();
        if (::testing::Test::IsSkipped()) {
            return;
        }
        ASSERT_TRUE(folder_.isValid());
        try {
            Server() = std::make_unique<PrivateJackServer>(folder_.path().toStdString());
        } catch (const std::runtime_error& error) {
            FAIL() << error.what();
        }
    }

    void TearDown() override { Server().reset(); }

  private:
    QTemporaryDir folder_;
};

}  // namespace

PrivateJackServer& TheTestsJackServer() {
    return *Server();
}

int main(int argc, char** argv) {
    EnterPrivateMountNamespace();
    MountPrivateSharedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new OwnJackServer);
    return RUN_ALL_TESTS();
}
