// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time tests run in a mount namespace of their own with a private
// /dev/shm, where libjack keeps its server registry, sockets and locks: the
// test's JACK server and clients meet nobody else's, and nothing a killed
// client leaves behind outlives the process.
#include <sched.h>
#include <sys/mount.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace {

bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (OnlyListing(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("kestrune-realtime", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
        std::fprintf(stderr, "no private /dev/shm for the JACK server: %s\n", std::strerror(errno));
        return EXIT_FAILURE;
    }
    ::setenv("JACK_DEFAULT_SERVER", "kestrune-realtime", 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
