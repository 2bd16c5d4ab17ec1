// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary files that replacing a file makes beside it: in the same
// folder, named "." + the file's name + ".kestrune-save-" + six letters or
// digits (the six characters that mkstemp fills in), as
// .KESTRUN.json.kestrune-save-Ab3dE9, a name that no other program writes.
// Where the system has file locks, a save holds an exclusive lock on its
// temporary file until the file is in place.
#pragma once

#include <chrono>
#include <filesystem>

// The mkstemp template of a temporary file for the file.
std::filesystem::path TemporaryFileTemplate(const std::filesystem::path& file);

// A temporary file unchanged for this long is no longer being written: a
// save takes a fraction of a second, and even one on a stalled network
// share is long over by then.
inline constexpr std::chrono::minutes TemporaryFilesStaleAfter{10};

// Now, on the clock that dates files, so that a file made after this moment
// is never dated before it.
std::filesystem::file_time_type FileClockNow();

// Removes the file's temporary files that a replacement interrupted before
// its end has left: regular files of this user with the temporary name,
// last changed before the moment given, that no save holds locked.
// Anything else stays, and so does what cannot be removed.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file,
                               std::filesystem::file_time_type changedBefore);
