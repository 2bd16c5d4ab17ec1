// SPDX-License-Identifier: GPL-3.0-or-later
// File systems of a test's own, mounted in a mount namespace of the test
// process, so they vanish with it and nobody else sees them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Moves the process into a private mount namespace; a user who may not
// have one takes it inside a user namespace of their own, as the same user.
// Must run while the process has one thread. Without the right to, it does
// nothing, and MountsRefused() then tells why.
void EnterPrivateMountNamespace();

// Puts an empty tmpfs over /dev/shm in that namespace, for the JACK servers
// and clients of this process and of the programs it starts. libjack keeps
// its metadata database there under a lock shared by every client of the
// user, and a client killed while it holds the lock leaves every later
// client waiting for ever; the tests kill clients. Call after
// EnterPrivateMountNamespace; when mounts are refused it does nothing.
void MountPrivateSharedMemory();

// Empty when the tests may mount file systems; otherwise the reason why not.
const std::string& MountsRefused();

// A tmpfs of the given size over the folder, unmounted when the object goes.
class TinyFileSystem {
  public:
    TinyFileSystem(const std::filesystem::path& at, std::size_t bytes);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    // Makes it read-only, or fills every byte that is left.
    void MakeReadOnly();
    void Fill();

  private:
    std::filesystem::path at_;
    std::size_t bytes_;
};

// A file put over another one with a bind mount, so that the process sees
// the first file's contents at the second's path until the object goes.
class BoundFile {
  public:
    BoundFile(const std::filesystem::path& from, const std::filesystem::path& over);
    ~BoundFile();
    BoundFile(const BoundFile&) = delete;
    BoundFile& operator=(const BoundFile&) = delete;

  private:
    std::filesystem::path over_;
};
