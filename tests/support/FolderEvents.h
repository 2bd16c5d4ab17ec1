// SPDX-License-Identifier: GPL-3.0-or-later
// What happens in one folder while the object lives, as inotify reports it:
// which entries were opened, created, renamed into place or deleted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class FolderEvents {
  public:
    struct Event {
        std::uint32_t mask;  // IN_OPEN, IN_MODIFY, IN_CREATE, IN_DELETE, IN_MOVED_*
        std::string name;    // the entry in the folder
    };

    // Throws std::system_error when the folder cannot be watched.
    explicit FolderEvents(const std::filesystem::path& folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // The events reported since the last call (or since the watch began).
    // Throws std::runtime_error when some were lost.
    std::vector<Event> Take();

  private:
    int fd_;
};

// How many of the events are of a kind in the mask and name an entry that
// the predicate accepts, the entry of that name, or any entry.
std::size_t CountEvents(const std::vector<FolderEvents::Event>& events, std::uint32_t mask,
                        const std::function<bool(const std::string&)>& name);
std::size_t CountEvents(const std::vector<FolderEvents::Event>& events, std::uint32_t mask,
                        const std::string& name);
std::size_t CountEvents(const std::vector<FolderEvents::Event>& events, std::uint32_t mask);
