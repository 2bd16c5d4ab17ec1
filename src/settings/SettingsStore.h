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

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Whether the key exists. Never creates it.
    virtual bool KeyExists(const std::string& key) = 0;
    // The value, or MissingValue when the key or the value does not exist.
    virtual StoredValue Read(const std::string& key, const std::string& name) = 0;
    // Creates the key if needed and writes the value, keeping every other
    // value of the key. Throws SettingsError when it cannot; the stored
    // values are then as they were before the call.
    virtual void Write(const std::string& key, const std::string& name,
                       const StoredValue& value) = 0;
};
