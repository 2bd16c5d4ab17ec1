// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings file: named values, each a string, a 32-bit
// integer, or a value of another type. The real file is JSON on disk; the
// tests use one held in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value as stored. OtherValue stands for any type that is neither a string
// nor a 32-bit integer.
struct OtherValue {
    bool operator==(const OtherValue&) const = default;
};
struct MissingValue {
    bool operator==(const MissingValue&) const = default;
};
using StoredValue = std::variant<MissingValue, std::string, std::int32_t, OtherValue>;

// What the loads found of a file that is there but holds no settings.
struct SettingsTrouble {
    enum class Kind {
        None,
        // It was moved aside, to keptAs, and a save starts a new file.
        KeptAside,
        // It could not be moved aside, as the names for its copy are all
        // taken by earlier copies; it stays where it is and a save fails.
        NoRoomToKeep,
        // It cannot be read, or belongs to something else; it stays where it
        // is and a save fails.
        Unreadable,
    };
    Kind kind = Kind::None;
    std::string file;
    std::string keptAs;
    bool operator==(const SettingsTrouble&) const = default;
};

// Writes wait until the commit, which stores all of them in one step, so
// that a save interrupted at any point leaves either every old value or
// every new one.
class SettingsFile {
  public:
    virtual ~SettingsFile() = default;

    // Reads the file anew for the reads that follow. False when there is no
    // file that holds settings; every value then reads as missing.
    virtual bool Load() = 0;
    // The value as stored, or MissingValue when there is none. Writes not
    // yet committed are not seen.
    virtual StoredValue Read(const std::string& name) = 0;
    // Adds the value to the writes that wait for the commit. Throws
    // SettingsError, and adds nothing, when the file could never hold it.
    virtual void Write(const std::string& name, const StoredValue& value) = 0;
    // Stores every waiting write, creating the file as needed and keeping
    // every other value: either all of them or, when it throws
    // SettingsError, none, and the stored values are then as they were. The
    // writes no longer wait afterwards in either case. Without writes it
    // does nothing.
    virtual void Commit() = 0;
    // Drops the waiting writes.
    virtual void Discard() = 0;
    // The trouble the first load that met one found; it is not forgotten
    // by later loads, which no longer see the file kept aside.
    virtual SettingsTrouble Trouble() const { return {}; }

    // The value when it is stored as a T (std::string or std::int32_t);
    // nullopt when it is missing or of another type.
    template <class T>
    std::optional<T> ReadAs(const std::string& name) {
        const StoredValue value = Read(name);
        if (const auto* held = std::get_if<T>(&value)) {
            return *held;
        }
        return std::nullopt;
    }
};
