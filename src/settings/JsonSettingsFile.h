// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file in JSON. The file holds the values as the members of one
// JSON object: a JSON string is a string value, a JSON integer within the
// signed 32-bit range an integer value, anything else a value of another
// type.
//
// A load reads the file once. Load reads the file anew; Read answers from
// what the last reading found, and reads only when there was none since the
// object was made or last committed. No more than SettingsFileMaxBytes of
// the file is read. A missing file, one that cannot be read, one that is
// larger or one that is not a JSON object reads as no file. A file that is
// larger or is not a JSON object is moved aside at once, beside it, to the
// first free name of its name + ".unreadable", ".unreadable.1" and on to
// ".unreadable.<UnreadableCopiesMax - 1>" (never replacing an older copy),
// so that what the operator wrote in it is there to mend even when a save
// follows; the trouble is kept (see SettingsFile::Trouble). A file reached
// through symbolic links, or one that cannot be read at all, is left alone,
// and so is one for which every name of a copy is taken.
//
// The commit reads the file once more. When it holds every written value
// already, nothing is written. Otherwise the commit replaces it atomically
// with one that holds every member as written there and the written values,
// so any moment of a save leaves the old values or the new ones. A file that
// is there but is not a JSON object, or is larger than what is read, is
// first renamed to the first free name of a copy, as a load does, so that
// nothing another program or the operator wrote in it is lost; a file that
// cannot be read at all, or cannot be kept, stays, and the commit fails. A file
// reached through symbolic links is replaced where the links end, so the
// links stay, even when nothing is there yet; but a file there that is not a
// JSON object belongs to something else, and the commit fails and leaves it.
// The commit also removes the temporary files that earlier runs killed
// during their save left beside the file: those changed before this store
// was made and long enough ago that no save can still be writing them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/JsonText.h"
#include "settings/AtomicFile.h"
#include "settings/SettingsFile.h"

// A larger settings file counts as one that cannot be read, so that a huge
// file cannot stall the start.
inline constexpr std::size_t SettingsFileMaxBytes = std::size_t{1024} * 1024;

// The most copies of unreadable settings files kept beside the file. When
// every name is taken the next unreadable file stays in its place, so that
// neither a copy is lost nor the search for a name grows without end.
inline constexpr std::size_t UnreadableCopiesMax = 100;

class JsonSettingsFile : public SettingsFile {
  public:
    // An empty path stands for no file: every value is missing and every
    // write fails. The object should be made when the program starts: its
    // temporary files older than that are taken for leftovers.
    explicit JsonSettingsFile(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    bool Load() override;
    StoredValue Read(const std::string& name) override;
    void Write(const std::string& name, const StoredValue& value) override;
    void Commit() override;
    void Discard() override;
    SettingsTrouble Trouble() const override { return trouble_; }

  private:
    // The members of the file as the last look found them, looking first
    // when there was none; nullopt when there is no valid file.
    const std::optional<std::vector<JsonMember>>& Loaded();
    // A file is there that holds no settings: moves it aside when it is
    // safe to, and notes the trouble.
    void SetAside();
    // Notes the first trouble met.
    void Note(SettingsTrouble::Kind kind, const std::filesystem::path& keptAs);

    std::filesystem::path file_;
    std::filesystem::file_time_type made_{};
    bool loaded_ = false;
    SettingsTrouble trouble_;
    std::optional<std::vector<JsonMember>> members_;
    // Member names with their new JSON text, in the order written.
    std::vector<std::pair<std::string, std::string>> pending_;
};
