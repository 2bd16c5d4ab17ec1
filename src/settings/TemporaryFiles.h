// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary files that replacing a file makes beside it: in the same
// folder, named "." + the file's name + "." + six letters or digits (the
// six characters that mkstemp fills in), as .KESTRUN.json.Ab3dE9.
#pragma once

#include <filesystem>

// The mkstemp template of a temporary file for the file.
std::filesystem::path TemporaryFileTemplate(const std::filesystem::path& file);

// Now, on the clock that dates files, so that a file made after this moment
// is never dated before it.
std::filesystem::file_time_type FileClockNow();

// Removes the file's temporary files that a replacement interrupted before
// its end has left: regular files of this user, last changed before the
// moment given. Anything else stays, and so does what cannot be removed.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file,
                               std::filesystem::file_time_type changedBefore);
