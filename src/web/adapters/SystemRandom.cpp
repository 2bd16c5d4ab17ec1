// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/SystemRandom.h"

#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>
#else
#include <sys/random.h>

#include <cerrno>
#endif

// Fills the whole span from the operating system's generator or throws, so a normal return means
// that no byte was left out.
void SystemRandom::Fill(std::span<std::byte> bytes) {
#if defined(_WIN32)
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(bytes.data()),
                        static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
        throw std::runtime_error("The system gave no random bytes.");
    }
#else
    // getrandom may give fewer bytes than asked: of 300, a first 256 leave 44 for the next round.
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            // A signal came before any byte was read; asking again is enough.
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("The system gave no random bytes.");
        }
        filled += static_cast<std::size_t>(got);
    }
#endif
}
