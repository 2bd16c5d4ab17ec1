// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t RandomPart = 6;

std::string Prefix(const fs::path& file) {
    return "." + file.filename().string() + ".";
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool IsTemporaryFileName(const fs::path& file, const std::string& name) {
    const std::string prefix = Prefix(file);
    return name.size() == prefix.size() + RandomPart && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsLetterOrDigit);
}

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

std::string TemporaryFileTemplate(const fs::path& file) {
    return (FolderOf(file) / (Prefix(file) + std::string(RandomPart, 'X'))).string();
}

void RemoveStaleTemporaryFiles(const fs::path& file, const timespec& changedBefore) {
    const std::unique_ptr<DIR, CloseFolder> folder(::opendir(FolderOf(file).c_str()));
    if (!folder) {
        return;
    }
    const int fd = ::dirfd(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        struct stat st {};
        if (!IsTemporaryFileName(file, name) ||
            ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && Before(st.st_mtim, changedBefore)) {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
}
