// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/JsonSettingsFile.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "settings/AtomicFile.h"
#include "settings/LinkTarget.h"
#include "settings/TemporaryFiles.h"

namespace fs = std::filesystem;

namespace {

// The stored value of a member's JSON text (which the parser has validated).
StoredValue ValueOf(const std::string& raw) {
    // The parser never yields an empty member text, and front() relies on that.
    if (raw.front() == '"') {
        return UnquoteJsonString(raw);
    }
    // A fraction or an exponent rules a number out even when its value is whole, so 1.0 and 1e3
    // both end as OtherValue.
    const bool integer = (raw.front() == '-' || (raw.front() >= '0' && raw.front() <= '9')) &&
                         raw.find_first_of(".eE") == std::string::npos;
    if (integer) {
        std::int32_t number = 0;
        const char* end = raw.data() + raw.size();
        const auto [ptr, error] = std::from_chars(raw.data(), end, number);
        // Both checks are needed: 2147483648 is one past the 32-bit range and gives an error,
        // while a text parsed only in part leaves ptr short of the end. Either way the member
        // falls through to OtherValue.
        if (error == std::errc() && ptr == end) {
            return number;
        }
    }
    return OtherValue{};
}

// Throws for a missing value or one of another type. Write calls this before it queues anything,
// so a value that has no JSON text never reaches the pending list.
std::string JsonTextOf(const std::string& name, const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return QuoteJsonString(*text);
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    throw SettingsError("The setting \"" + name + "\" can only be saved as a string or an integer");
}

// Joins the raw texts, so escapes and number forms of untouched members come out as they were
// read. The layout does not survive: each member gets its own line with two spaces before it.
std::string FormatObject(const std::vector<JsonMember>& members) {
    if (members.empty()) {
        return "{}\n";
    }
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += "  " + members[i].rawName + ": " + members[i].rawValue;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

// Sets the member of that name, in the place of its first occurrence (later
// duplicates go), or appends it.
void SetMember(std::vector<JsonMember>& members, const std::string& name, std::string rawValue) {
    bool placed = false;
    for (auto it = members.begin(); it != members.end();) {
        if (it->name != name) {
            ++it;
        } else if (!placed) {
            // Read takes the last of repeated members, so the later ones must go; otherwise an old
            // duplicate further down would hide the value set here.
            it->rawValue = rawValue;
            placed = true;
            ++it;
        } else {
            it = members.erase(it);
        }
    }
    if (!placed) {
        members.push_back({name, QuoteJsonString(name), std::move(rawValue)});
    }
}

// The members of what a read found; nullopt when it is no JSON object.
std::optional<std::vector<JsonMember>> MembersOf(const FileContent& content) {
    // Nothing and TooLarge both end as nullopt here, so a caller that must tell a missing file
    // from an unusable one has to look at content.found as well.
    if (content.found != FileContent::Found::Text) {
        return std::nullopt;
    }
    return ParseJsonObject(content.text);
}

// Whether every pending member is in the members already, once, with the
// same text, so that a new file would hold nothing new.
bool HoldsAlready(const std::vector<JsonMember>& members,
                  const std::vector<std::pair<std::string, std::string>>& pending) {
    return std::all_of(pending.begin(), pending.end(), [&](const auto& member) {
        const auto named = [&](const JsonMember& m) { return m.name == member.first; };
        const auto found = std::find_if(members.begin(), members.end(), named);
        // The raw texts are compared, not the values, so the same string escaped in another way
        // counts as different and leads to a rewrite. A repeated name does too, which lets
        // SetMember drop the duplicates.
        return found != members.end() && found->rawValue == member.second &&
               std::count_if(members.begin(), members.end(), named) == 1;
    });
}

// The names a copy of the file may take, in the order they are tried.
std::vector<fs::path> UnreadableCopiesOf(const fs::path& file) {
    // For KESTRUN.json the names run from KESTRUN.json.unreadable through
    // KESTRUN.json.unreadable.1 to KESTRUN.json.unreadable.99. The loop starts at 1 because the
    // plain name is the first of the 100.
    const fs::path first = file.parent_path() / (file.filename().string() + ".unreadable");
    std::vector<fs::path> names{first};
    for (std::size_t number = 1; number < UnreadableCopiesMax; ++number) {
        names.emplace_back(first.string() + "." + std::to_string(number));
    }
    return names;
}

}  // namespace

// The time comes from the file clock because Commit compares it with the change times of files.
JsonSettingsFile::JsonSettingsFile(fs::path file) : file_(std::move(file)), made_(FileClockNow()) {}

const std::optional<std::vector<JsonMember>>& JsonSettingsFile::Loaded() {
    if (!loaded_) {
        // Set before the read, so that a failed one is not repeated by every Read; only Load or
        // Commit clears it.
        loaded_ = true;
        try {
            const FileContent content = ReadFileUpTo(file_, SettingsFileMaxBytes);
            members_ = MembersOf(content);
            if (!members_ && content.found != FileContent::Found::Nothing) {
                SetAside();
            }
        } catch (const std::system_error&) {
            // Load clears only the flag, so members_ may still hold an earlier reading, which Read
            // would go on answering from.
            members_.reset();
            Note(SettingsTrouble::Kind::Unreadable, {});
        }
    }
    return members_;
}

void JsonSettingsFile::Note(SettingsTrouble::Kind kind, const fs::path& keptAs) {
    // Nothing in this class resets the trouble, so the first one stays through later loads and
    // commits.
    if (trouble_.kind == SettingsTrouble::Kind::None) {
        trouble_ = {kind, file_.string(), keptAs.string()};
    }
}

void JsonSettingsFile::SetAside() {
    try {
        // A target that differs from the path means a symbolic link. Renaming would move the link
        // and not the file it leads to, so both stay and only the trouble is noted.
        if (LinkTarget(file_) != file_) {
            Note(SettingsTrouble::Kind::Unreadable, {});
            return;
        }
        const std::optional<fs::path> copy = PutFileAside(file_, UnreadableCopiesOf(file_));
        if (copy) {
            Note(SettingsTrouble::Kind::KeptAside, *copy);
        } else {
            Note(SettingsTrouble::Kind::NoRoomToKeep, {});
        }
    } catch (const std::system_error&) {
        Note(SettingsTrouble::Kind::Unreadable, {});
    }
}

bool JsonSettingsFile::Load() {
    if (file_.empty()) {
        return false;
    }
    // Makes Loaded read the file again; without this it would return the earlier result.
    loaded_ = false;
    return Loaded().has_value();
}

StoredValue JsonSettingsFile::Read(const std::string& name) {
    if (file_.empty()) {
        return MissingValue{};
    }
    const auto& members = Loaded();
    if (!members) {
        return MissingValue{};
    }
    // Of repeated members the last one counts, as in most JSON readers.
    const auto last = std::find_if(members->rbegin(), members->rend(),
                                   [&](const JsonMember& member) { return member.name == name; });
    return last == members->rend() ? StoredValue{MissingValue{}} : ValueOf(last->rawValue);
}

void JsonSettingsFile::Write(const std::string& name, const StoredValue& value) {
    if (file_.empty()) {
        throw SettingsError("The settings cannot be saved: the home folder is not known");
    }
    // Only queues the text. Read does not see the new value until Commit has put it in the file.
    pending_.emplace_back(name, JsonTextOf(name, value));
}

void JsonSettingsFile::Commit() {
    if (pending_.empty()) {
        return;
    }
    // The queue is emptied before any step that can throw, so a failed commit drops its values and
    // the caller has to write them again before the next try.
    const auto pending = std::exchange(pending_, {});
    // Forgets the last reading, whether the commit succeeds or not, so the next Read looks at what
    // the file then holds.
    loaded_ = false;
    members_.reset();
    try {
        // The rename replaces whatever is at the path it is given, so the links are followed first
        // and every later step works on the target.
        const fs::path target = LinkTarget(file_);
        const FileContent current = ReadFileUpTo(target, SettingsFileMaxBytes);
        const std::optional<std::vector<JsonMember>> read = MembersOf(current);
        if (read && HoldsAlready(*read, pending)) {
            return;
        }
        // True for a file that is too large or is no JSON object. One that cannot be read at all
        // has already thrown above, so it is never replaced.
        const bool unreadable = current.found != FileContent::Found::Nothing && !read;
        if (unreadable && target != file_) {
            throw SettingsError("Cannot save the settings to " + file_.string() + ": it links to " +
                                target.string() +
                                ", which holds no settings, so it is left as it is");
        }
        // The earlier of the two times is the limit, so a file must pass both tests. If the stale
        // time were one hour and this object was made at 12:00, the limit would be 11:00 at 12:00
        // and would stop at 12:00 from 13:00 on.
        RemoveStaleTemporaryFiles(target,
                                  std::min(made_, FileClockNow() - TemporaryFilesStaleAfter));
        std::vector<JsonMember> members = read.value_or(std::vector<JsonMember>{});
        // Applied in the order written, so the last write of a name wins.
        for (const auto& [name, rawValue] : pending) {
            SetMember(members, name, rawValue);
        }
        // Names for a copy are passed only for an unusable file; a valid one is replaced without a
        // copy, as its members are carried over.
        ReplaceFileAtomically(target, FormatObject(members),
                              unreadable ? UnreadableCopiesOf(target) : std::vector<fs::path>());
    } catch (const std::system_error& e) {
        throw SettingsError("Cannot save the settings to " + file_.string() + " (" + e.what() +
                            ")");
    }
}

void JsonSettingsFile::Discard() {
    // Drops only the queued writes; the file and the members last read stay as they are.
    pending_.clear();
}
