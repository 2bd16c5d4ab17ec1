// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealTimeCounters.h"

#include <dlfcn.h>
#include <jack/jack.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

// glibc's own allocator, under the names it exports for interposers.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {

// Each thread has a flag of its own, so what other threads allocate or lock while a watched
// callback runs is not counted. It and the counters below start from constants, so they are ready
// for a malloc that runs before main.
thread_local bool counting = false;
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> releases{0};
std::atomic<std::uint64_t> locks{0};
std::atomic<std::uint64_t> cycles{0};

void CountAllocation() {
    if (counting) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
}

// free and delete accept null and release nothing then, so a null pointer adds nothing to the
// count.
void CountRelease(const void* memory) {
    if (counting && memory != nullptr) {
        releases.fetch_add(1, std::memory_order_relaxed);
    }
}

void CountLock() {
    if (counting) {
        locks.fetch_add(1, std::memory_order_relaxed);
    }
}

using MutexCall = int (*)(pthread_mutex_t*);

// Looked up at the first call: dlsym takes the loader's own lock, which is
// no pthread mutex, so it does not come back here.
MutexCall Real(std::atomic<MutexCall>& slot, const char* name) {
    // Threads that meet here at the first call may each do the lookup. They store the same
    // address, so it does not matter whose store comes last.
    MutexCall call = slot.load(std::memory_order_acquire);
    if (call == nullptr) {
        call = reinterpret_cast<MutexCall>(::dlsym(RTLD_NEXT, name));
        slot.store(call, std::memory_order_release);
    }
    return call;
}

std::atomic<MutexCall> realLock{nullptr};
std::atomic<MutexCall> realTryLock{nullptr};

// The callbacks wrapped, each in a slot made before its client activates.
struct Wrapped {
    JackProcessCallback callback = nullptr;
    void* argument = nullptr;
};
constexpr std::size_t Slots = 64;
// JACK is given the address of an entry, so the entries must never move: the array has a fixed
// size, and an entry once taken is not given back.
std::array<Wrapped, Slots> wrapped;
std::atomic<std::size_t> slotsUsed{0};

// Guards WatchedName(). Both are made at their first use, so they exist whenever WatchClient is
// first called, even from another file's static initialiser.
std::mutex& WatchedMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& WatchedName() {
    static std::string name;
    return name;
}

// Takes the place of the client's own callback; slot is that callback's entry in wrapped. The flag
// is on only around the inner call, and it ends off even if CountOnThisThread had turned it on
// before. The cycle is added afterwards, so a callback still running is not yet among the cycles.
int CountedProcess(jack_nframes_t frames, void* slot) {
    const Wrapped& call = *static_cast<Wrapped*>(slot);
    counting = true;
    const int result = call.callback(frames, call.argument);
    counting = false;
    cycles.fetch_add(1, std::memory_order_relaxed);
    return result;
}

// Raises an alignment below the size of a pointer to that size: where pointers have 8 bytes, 4
// becomes 8 and 64 stays 64.
void* Aligned(std::size_t alignment, std::size_t size) {
    return __libc_memalign(alignment < sizeof(void*) ? sizeof(void*) : alignment, size);
}

}  // namespace

void WatchClient(const std::string& name) {
    std::lock_guard<std::mutex> lock(WatchedMutex());
    WatchedName() = name;
}

RealTimeCounts CountsSoFar() {
    // The four values are read one after another, not as one snapshot, so a callback running
    // meanwhile may show in some and not in others. Nothing sets them back to zero: a span of time
    // is measured as the difference of two calls.
    return {allocations.load(), releases.load(), locks.load(), cycles.load()};
}

void CountOnThisThread(bool on) {
    counting = on;
}

extern "C" {

void* malloc(std::size_t size) {
    CountAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    CountAllocation();
    return __libc_realloc(memory, size);
}

void* reallocarray(void* memory, std::size_t count, std::size_t size) {
    CountAllocation();
    std::size_t bytes = 0;
    // A product that wraps round would ask for far too small a block: 2^33 items of 2^31 bytes
    // make 2^64, which is 0 in 64 bits. The old block stays as it was, and the attempt has been
    // counted.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(memory, bytes);
}

void* memalign(std::size_t alignment, std::size_t size) {
    CountAllocation();
    return Aligned(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountAllocation();
    return Aligned(alignment, size);
}

// Failure is told by the return value, with *memory null, and not through errno as in the
// functions above.
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    CountAllocation();
    *memory = Aligned(alignment, size);
    return *memory == nullptr ? ENOMEM : 0;
}

void* valloc(std::size_t size) {
    CountAllocation();
    return Aligned(4096, size);
}

void* pvalloc(std::size_t size) {
    CountAllocation();
    // Rounds the size up to whole pages of 4096 bytes: 1 gives 4096, 4096 stays, and 4097 gives
    // 8192.
    return Aligned(4096, (size + 4095) / 4096 * 4096);
}

void free(void* memory) {
    CountRelease(memory);
    __libc_free(memory);
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    CountLock();
    return Real(realLock, "pthread_mutex_lock")(mutex);
}

// Counted before the attempt, so a try that finds the mutex taken counts as well.
int pthread_mutex_trylock(pthread_mutex_t* mutex) {
    CountLock();
    return Real(realTryLock, "pthread_mutex_trylock")(mutex);
}

int jack_set_process_callback(jack_client_t* client, JackProcessCallback callback, void* argument) {
    using Setter = int (*)(jack_client_t*, JackProcessCallback, void*);
    static const auto real =
        reinterpret_cast<Setter>(::dlsym(RTLD_NEXT, "jack_set_process_callback"));
    bool watched = false;
    {
        // The lock is held only for the comparison and is released before JACK is called.
        std::lock_guard<std::mutex> lock(WatchedMutex());
        // A null callback goes to JACK as it is, since CountedProcess would have nothing to call.
        // The name is compared only here: a later WatchClient neither wraps nor unwraps a callback
        // already set.
        watched = callback != nullptr && WatchedName() == jack_get_client_name(client);
    }
    if (!watched) {
        return real(client, callback, argument);
    }
    // Every wrapped call takes a new index, even for a client that sets its callback again.
    // Indexes 0 to 63 fit; the 65th call aborts.
    const std::size_t at = slotsUsed.fetch_add(1);
    if (at >= Slots) {
        std::abort();  // more callbacks than this test program ever sets
    }
    // The entry is filled before JACK learns its address, because CountedProcess reads it without
    // a lock.
    wrapped[at] = {callback, argument};
    return real(client, &CountedProcess, &wrapped[at]);
}

}  // extern "C"

namespace {

void* NewOrThrow(std::size_t size) {
    CountAllocation();
    // operator new must not return null for a size of 0, which malloc may do, so one byte is asked
    // for. Calling glibc's function directly, not the malloc above, keeps one new from counting
    // twice.
    void* memory = __libc_malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment) {
    CountAllocation();
    void* memory = Aligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

// Every form of operator delete ends here. __libc_free needs neither size nor alignment, and takes
// blocks from __libc_memalign as well as from __libc_malloc.
void Delete(void* memory) {
    CountRelease(memory);
    __libc_free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
    return NewOrThrow(size);
}
void* operator new[](std::size_t size) {
    return NewOrThrow(size);
}
// The nothrow forms hand a null result to the caller, so they do not go through NewOrThrow.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    CountAllocation();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    CountAllocation();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    CountAllocation();
    return Aligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    CountAllocation();
    return Aligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept {
    Delete(memory);
}
void operator delete[](void* memory) noexcept {
    Delete(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Delete(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Delete(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Delete(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Delete(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    Delete(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    Delete(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    Delete(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    Delete(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Delete(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Delete(memory);
}
