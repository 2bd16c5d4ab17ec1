// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FolderEvents.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace {

// Watches one folder through an inotify descriptor and turns what the kernel has queued into a
// list that can be counted. The watch starts in the constructor, so earlier activity goes unseen.
// Take drains the queue, and CountEvents filters the list it returns; the two shorter overloads
// build a predicate and hand over to the first.
constexpr std::uint32_t Watched =
    IN_OPEN | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

}  // namespace

FolderEvents::FolderEvents(const std::filesystem::path& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "inotify_init1");
    }
    if (::inotify_add_watch(fd_, folder.c_str(), Watched) < 0) {
        // The close below may overwrite errno, so it is saved first. The destructor does not run
        // when a constructor throws, which is why the descriptor is closed here.
        const int error = errno;
        ::close(fd_);
        throw std::system_error(error, std::generic_category(), "watch " + folder.string());
    }
}

FolderEvents::~FolderEvents() {
    ::close(fd_);
}

std::vector<FolderEvents::Event> FolderEvents::Take() {
    std::vector<Event> events;
    // The records are read in place, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        // On a non-blocking descriptor an empty queue makes read return -1, which ends the loop.
        if (got <= 0) {
            return events;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                throw std::runtime_error("more happened in the folder than inotify could queue");
            }
            // An event about the folder itself has a len of 0 and carries no name.
            events.push_back({event->mask, event->len > 0 ? std::string(event->name) : ""});
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

std::size_t CountEvents(const std::vector<FolderEvents::Event>& events, std::uint32_t mask,
                        const std::function<bool(const std::string&)>& name) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const FolderEvents::Event& event) {
            return (event.mask & mask) != 0 && name(event.name);
        }));
}

std::size_t CountEvents(const std::vector<FolderEvents::Event>& events, std::uint32_t mask,
                        const std::string& name) {
    return CountEvents(events, mask, [&](const std::string& entry) { return entry == name; });
}

std::size_t CountEvents(const std::vector<FolderEvents::Event>& events, std::uint32_t mask) {
    return CountEvents(events, mask, [](const std::string&) { return true; });
}
