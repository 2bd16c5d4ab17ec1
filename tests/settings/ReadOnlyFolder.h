// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a folder read-only for the test's process. A process with the power
// to write anyway (root) runs as an unprivileged user meanwhile, so that
// the folder's permissions apply to it as well.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

class ReadOnlyFolder {
  public:
    static constexpr uid_t Nobody = 65534;

    explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        ::chmod(folder_.c_str(), 0555);
        if (!Holds() && ::geteuid() == 0 && ::seteuid(Nobody) == 0) {
            switched_ = true;
        }
    }
    ~ReadOnlyFolder() {
        if (switched_) {
            ::seteuid(0);
        }
        ::chmod(folder_.c_str(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the process can still write into the folder.
    bool Holds() const { return ::faccessat(AT_FDCWD, folder_.c_str(), W_OK, AT_EACCESS) != 0; }

  private:
    std::filesystem::path folder_;
    bool switched_ = false;
};
