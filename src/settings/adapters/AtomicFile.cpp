// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded reads and atomic replacement, one sequence over the system's file
// calls (FileCalls.h of posix/ or windows/).
#include "settings/AtomicFile.h"

#include "FileCalls.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "settings/TemporaryFiles.h"

namespace fs = std::filesystem;

namespace {

using file_calls::Fail;

// Closes a file when it goes out of scope.
class FileHandle {
  public:
    // Takes ownership of the descriptor. NoFile is accepted too, so the result of a failed open
    // can be passed in and tested with Valid().
    explicit FileHandle(file_calls::Native native) : native_(native) {}
    ~FileHandle() {
        if (Valid()) {
            file_calls::Close(native_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Valid() const { return native_ != file_calls::NoFile; }
    file_calls::Native Get() const { return native_; }
    // Closes now and tells whether the close succeeded.
    bool Close() { return file_calls::Close(std::exchange(native_, file_calls::NoFile)); }

  private:
    // NoFile once Close() has run, whatever it returned, so the destructor cannot close the same
    // descriptor twice.
    file_calls::Native native_;
};

// Removes the temporary file unless the replacement went through.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    // Runs on every exit, exceptions included, so a replacement that fails part-way leaves no
    // temporary file behind.
    ~TemporaryFile() {
        if (!kept_) {
            file_calls::Remove(path_);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& Path() const { return path_; }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    bool kept_ = false;
};

// Creates the missing levels from the top down: for /a/b/c where only /a exists, the call for /a/b
// runs first and makes b, then c is made. Fail does not return, so no case runs into the next.
void MakeFolder(const fs::path& dir) {
    switch (file_calls::EntryAt(dir)) {
        case file_calls::Entry::Folder:
            return;
        case file_calls::Entry::Other:
            Fail(file_calls::NotAFolder, "cannot use " + dir.string() + " as the settings folder");
        case file_calls::Entry::Unreachable:
            Fail(file_calls::LastError(), "cannot reach the folder " + dir.string());
        case file_calls::Entry::Missing:
            break;
    }
    const fs::path parent = dir.parent_path();
    // Ends the recursion: a single relative name has an empty parent, and a root is its own
    // parent.
    if (!parent.empty() && parent != dir) {
        MakeFolder(parent);
    }
    if (!file_calls::MakeFolder(dir)) {
        Fail(file_calls::LastError(), "cannot create the folder " + dir.string());
    }
}

// Renames the file to the first free one of the names. Nullopt when none
// was taken: LastError() then tells why, file_calls::Taken when every name
// is.
std::optional<fs::path> RenameToFreeName(const fs::path& file, std::span<const fs::path> names) {
    for (const fs::path& name : names) {
        if (file_calls::RenameNoReplace(file, name)) {
            return name;
        }
        // Only a taken name is worth another try; any other error would meet the next name as
        // well.
        if (!file_calls::Taken(file_calls::LastError())) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Names the candidates for an error message, as the one name or as "first to last". The list must
// not be empty.
std::string Named(std::span<const fs::path> names) {
    return names.size() == 1 ? names.front().string()
                             : names.front().string() + " to " + names.back().string();
}

void WriteAll(file_calls::Native native, std::string_view content, const fs::path& path) {
    // One call may write less than asked: if 4 of 10 bytes are taken, the next round offers the
    // remaining 6.
    while (!content.empty()) {
        const long written = file_calls::Write(native, content.data(), content.size());
        if (written < 0) {
            Fail(file_calls::LastError(), "cannot write " + path.string());
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

FileContent ReadFileUpTo(const fs::path& file, std::size_t maxBytes) {
    const FileHandle handle(file_calls::OpenToRead(file));
    if (!handle.Valid()) {
        const auto error = file_calls::LastError();
        // A missing file is no error here and gives a default FileContent; other failures to open
        // throw.
        if (file_calls::Missing(error)) {
            return {};
        }
        Fail(error, "cannot open " + file.string());
    }
    // Asked of the open handle rather than the path, so the file checked is the one that is read.
    if (!file_calls::IsRegularFile(handle.Get())) {
        Fail(file_calls::NotAFile, file.string() + " is not a regular file");
    }
    std::uintmax_t size = 0;
    if (!file_calls::SizeOf(handle.Get(), size)) {
        Fail(file_calls::LastError(), "cannot read " + file.string());
    }
    // A file of exactly maxBytes is still read.
    if (size > maxBytes) {
        return {FileContent::Found::TooLarge, {}};
    }
    std::string content;
    std::vector<char> buffer(16384);
    for (;;) {
        const long got = file_calls::Read(handle.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            Fail(file_calls::LastError(), "cannot read " + file.string());
        }
        if (got == 0) {
            return {FileContent::Found::Text, std::move(content)};
        }
        // Appended before the limit is tested, so content can pass maxBytes by at most one buffer
        // before it is dropped.
        content.append(buffer.data(), static_cast<std::size_t>(got));
        // The file has grown since its size was taken.
        if (content.size() > maxBytes) {
            return {FileContent::Found::TooLarge, {}};
        }
    }
}

// Builds the complete new file beside the old one and then renames it into place, so a failure
// before the renames leaves the old file untouched.
void ReplaceFileAtomically(const fs::path& file, std::string_view content,
                           std::span<const fs::path> keepOldAs) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Normalized first, so that "." and ".." parts are not taken for folders to create.
    MakeFolder(dir.lexically_normal());

    fs::path path;
    FileHandle handle(file_calls::CreateTemporary(TemporaryFileTemplate(file), path));
    if (!handle.Valid()) {
        Fail(file_calls::LastError(), "cannot create a temporary file in " + dir.string());
    }
    // Made only after the handle proved valid, so a failed creation removes nothing.
    TemporaryFile temporary(path);
    // Outlives handle.Close() below and is released when the function returns. Its validity is not
    // checked, as a save goes on without a lock.
    const FileHandle lock(file_calls::LockAgainstCleanup(handle.Get()));
    // Comes before the content, so a refusal to replace another user's file throws with nothing
    // written.
    file_calls::TakeOwnerAndMode(handle.Get(), file);
    WriteAll(handle.Get(), content, temporary.Path());
    // The data must be on disk before the rename; otherwise a crash could leave the file's name on
    // incomplete content.
    if (!file_calls::Flush(handle.Get())) {
        Fail(file_calls::LastError(), "cannot flush " + temporary.Path().string());
    }
    // A close can still report a failed write, so it is checked while the old file is in place.
    if (!handle.Close()) {
        Fail(file_calls::LastError(), "cannot write " + temporary.Path().string());
    }
    std::optional<fs::path> kept;
    // Without names the old file is simply replaced. With them, nothing stands at the file's path
    // from this rename until the next one.
    if (!keepOldAs.empty()) {
        kept = RenameToFreeName(file, keepOldAs);
        // A file that has gone meanwhile leaves nothing to keep.
        if (!kept && !file_calls::Missing(file_calls::LastError())) {
            Fail(file_calls::LastError(),
                 file_calls::Taken(file_calls::LastError())
                     ? "cannot keep " + file.string() + ": " + Named(keepOldAs) + " are all taken"
                     : "cannot keep " + file.string() + " as " + Named(keepOldAs));
        }
    }
    const bool placed = kept ? file_calls::Rename(temporary.Path(), file)
                             : file_calls::PutInPlace(temporary.Path(), file);
    if (!placed) {
        // Saved first, because the rename back may overwrite the last error.
        const auto error = file_calls::LastError();
        if (kept) {
            // Puts the old file back under its own name, so that a failed replacement does not
            // leave the path empty.
            file_calls::Rename(*kept, file);
        }
        Fail(error, "cannot replace " + file.string());
    }
    // Only now does the temporary name no longer need removing; every earlier exit leaves that to
    // the destructor.
    temporary.Keep();
    file_calls::FlushFolder(dir);
}

// Returns the name the file was given, or nullopt only when every name is taken. Other failures
// throw, a missing file among them.
std::optional<fs::path> PutFileAside(const fs::path& file, std::span<const fs::path> names) {
    std::optional<fs::path> kept = RenameToFreeName(file, names);
    if (!kept) {
        if (file_calls::Taken(file_calls::LastError())) {
            return std::nullopt;
        }
        Fail(file_calls::LastError(), "cannot move " + file.string() + " to " + Named(names));
    }
    file_calls::FlushFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
    return kept;
}
