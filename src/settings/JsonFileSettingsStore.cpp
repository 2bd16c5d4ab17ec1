/*
 * Keeps named settings as the members of one JSON object on disk. Nothing is cached: a lookup
 * parses the file afresh, finds the member and turns its raw JSON text into a stored value. A
 * write reads the current members again, changes one and puts the whole formatted object back
 * through an atomic replacement, so the other members travel as raw text. Lookups treat a file
 * that fails to load as missing, while a write reports the failure as SettingsError.
 */
#include "settings/JsonFileSettingsStore.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "settings/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// The stored value of a member's JSON text (which the parser has validated).
StoredValue ValueOf(const std::string& raw) {
    if (raw.front() == '"') {
        return UnquoteJsonString(raw);
    }
    // true, false, null, arrays and objects fail the test on the first character; 1.5 and 1e3 fail
    // the one on the rest.
    const bool integer = (raw.front() == '-' || (raw.front() >= '0' && raw.front() <= '9')) &&
                         raw.find_first_of(".eE") == std::string::npos;
    if (integer) {
        std::int32_t number = 0;
        const char* end = raw.data() + raw.size();
        const auto [ptr, error] = std::from_chars(raw.data(), end, number);
        // 2147483648 is one above the range, so from_chars reports an error and the value ends up
        // as OtherValue.
        if (error == std::errc() && ptr == end) {
            return number;
        }
    }
    return OtherValue{};
}

std::string JsonTextOf(const std::string& name, const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return QuoteJsonString(*text);
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    throw SettingsError("The setting \"" + name +
                         "\" can only be saved as a string or an integer");
}

std::string FormatObject(const std::vector<JsonMember>& members) {
    if (members.empty()) {
        return "{}\n";
    }
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Name and value go out in their raw form, so escapes and the inner spacing of nested
        // values survive a rewrite.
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
            it->rawValue = rawValue;
            placed = true;
            ++it;
        } else {
            // With members a, b, a, setting a leaves a, b, so that Read, which takes the last
            // occurrence, finds the new value.
            it = members.erase(it);
        }
    }
    if (!placed) {
        members.push_back({name, QuoteJsonString(name), std::move(rawValue)});
    }
}

// A rename onto a symbolic link would replace the link itself, so the path is resolved first. When
// that fails, the path is used as given.
fs::path ThroughLinks(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) {
        return file;
    }
    fs::path target = fs::weakly_canonical(file, error);
    return error ? file : target;
}

}  // namespace

JsonFileSettingsStore::JsonFileSettingsStore(fs::path file) : file_(std::move(file)) {}

bool JsonFileSettingsStore::Holds(const std::string& key) const {
    // stem drops only the last extension: a.b.json holds the key a.b.
    return !file_.empty() && key == file_.stem().string();
}

std::optional<std::vector<JsonMember>> JsonFileSettingsStore::Members() const {
    try {
        const std::optional<std::string> text = ReadWholeFile(file_);
        return text ? ParseJsonObject(*text) : std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

bool JsonFileSettingsStore::KeyExists(const std::string& key) {
    return Holds(key) && Members().has_value();
}

StoredValue JsonFileSettingsStore::Read(const std::string& key, const std::string& name) {
    if (!Holds(key)) {
        return MissingValue{};
    }
    const auto members = Members();
    if (!members) {
        return MissingValue{};
    }
    // Of repeated members the last one counts, as in most JSON readers.
    const auto last = std::find_if(members->rbegin(), members->rend(),
                                   [&](const JsonMember& member) { return member.name == name; });
    return last == members->rend() ? StoredValue{MissingValue{}} : ValueOf(last->rawValue);
}

void JsonFileSettingsStore::Write(const std::string& key, const std::string& name,
                                  const StoredValue& value) {
    // Tested before Holds, which is also false for an empty path and would lead to the wrong
    // message.
    if (file_.empty()) {
        throw SettingsError("The settings cannot be saved: the home folder is not known");
    }
    if (!Holds(key)) {
        throw SettingsError("The settings key \"" + key + "\" is not kept in " + file_.string());
    }
    // Converted before the file is read, so an unsupported type throws with the disk untouched.
    std::string rawValue = JsonTextOf(name, value);
    const fs::path target = ThroughLinks(file_);
    try {
        const std::optional<std::string> text = ReadWholeFile(target);
        std::vector<JsonMember> members;
        if (text) {
            members = ParseJsonObject(*text).value_or(std::vector<JsonMember>{});
        }
        SetMember(members, name, std::move(rawValue));
        ReplaceFileAtomically(target, FormatObject(members));
    } catch (const std::system_error& e) {
        throw SettingsError("Cannot save the settings to " + file_.string() + " (" + e.what() +
                             ")");
    }
}
