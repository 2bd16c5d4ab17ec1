// SPDX-License-Identifier: GPL-3.0-or-later
// Skips every test of the process when it has no /dev/shm of its own
// (MountPrivateSharedMemory): the tests kill JACK clients and servers, and
// on the shared /dev/shm that could leave every JACK program of the user
// hanging at its start.
#pragma once

#include <gtest/gtest.h>

#include "PrivateMounts.h"

class SharedMemoryOfItsOwn : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!MountsRefused().empty()) {
            GTEST_SKIP() << "no /dev/shm of the test's own: " << MountsRefused();
        }
    }
};
