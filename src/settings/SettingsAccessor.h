// SPDX-License-Identifier: GPL-3.0-or-later
// The settings accessor: opens one key of a settings store at a time and
// reads and writes its values by type. Key paths separate levels with "\";
// a path that starts with "\" is taken from the user's root, any other from
// the open key. The program creates one for each load or save and frees it
// at the end of that call. Writes reach the store together when the key is
// closed; an accessor freed without closing drops them, so a save that
// fails half-way stores none of its values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/SettingsStore.h"

class SettingsAccessor {
  public:
    explicit SettingsAccessor(SettingsStore& store);
    ~SettingsAccessor();
    SettingsAccessor(const SettingsAccessor&) = delete;
    SettingsAccessor& operator=(const SettingsAccessor&) = delete;

    // Opens the key. Without canCreate a key that does not exist is not
    // opened (the result is false and the open key stays as it was); with it
    // the key is opened and comes into being with the first write.
    bool OpenKey(const std::string& path, bool canCreate);
    // Commits the writes made so far to the store, all in one step: throws
    // SettingsError when it cannot, and then none of them is stored. The
    // key is closed in either case.
    void CloseKey();

    // A missing value reads as the empty string; a value of another type
    // throws SettingsError. With no key open every value is missing.
    std::string ReadString(const std::string& name);
    // Throws SettingsError when the value is missing or not a 32-bit integer.
    std::int32_t ReadInteger(const std::string& name);

    // Throw SettingsError when no key is open or the store cannot write.
    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, std::int32_t value);

  private:
    StoredValue Read(const std::string& name);
    void Write(const std::string& name, const StoredValue& value);

    SettingsStore& store_;
    std::optional<std::string> key_;
};
