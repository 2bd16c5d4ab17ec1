// SPDX-License-Identifier: GPL-3.0-or-later
// The slow fault tests kill their JACK server hundreds of times under the
// program, so they run with a /dev/shm of their own (see PrivateMounts.h),
// taken first, while the process has one thread.
#include <gtest/gtest.h>

#include "PrivateMounts.h"
#include "SharedMemoryOfItsOwn.h"

int main(int argc, char** argv) {
    EnterPrivateMountNamespace();
    MountPrivateSharedMemory();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SharedMemoryOfItsOwn);
    return RUN_ALL_TESTS();
}
