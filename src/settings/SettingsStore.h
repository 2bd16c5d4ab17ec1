// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings store: keys holding named values, each a string, a
// 32-bit integer, or a value of another type. The real store is a file; the
// tests use an in-memory one.
#pragma once

#include <cstdint>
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

// Writes wait until the commit, which stores all of them in one step, so
// that a save interrupted at any point leaves either every old value or
// every new one.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Whether the key exists. Never creates it.
    virtual bool KeyExists(const std::string& key) = 0;
    // The value as stored, or MissingValue when the key or the value does
    // not exist. Writes not yet committed are not seen.
    virtual StoredValue Read(const std::string& key, const std::string& name) = 0;
    // Adds the value to the writes that wait for the commit. Throws
    // SettingsError, and adds nothing, when the store could never hold it.
    virtual void Write(const std::string& key, const std::string& name,
                       const StoredValue& value) = 0;
    // Stores every waiting write, creating keys as needed and keeping every
    // other value: either all of them or, when it throws SettingsError,
    // none, and the stored values are then as they were. The writes no
    // longer wait afterwards in either case. Without writes it does nothing.
    virtual void Commit() = 0;
    // Drops the waiting writes.
    virtual void Discard() = 0;
};
