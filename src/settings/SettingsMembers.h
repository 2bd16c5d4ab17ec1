// SPDX-License-Identifier: GPL-3.0-or-later
// Members of the settings file that one part of the window keeps for
// itself, beside the ports and the configuration. Each member is read on
// its own: one that is missing, of another type or out of range takes its
// default and leaves every other as read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/SettingsFile.h"

class SettingsMembers {
  public:
    virtual ~SettingsMembers() = default;

    // Reads the members from the file as its last load found it.
    virtual void Restore(SettingsFile& file) = 0;
    // Adds the members' writes; the caller commits them with the others.
    virtual void Save(SettingsFile& file) = 0;
};

// The member's value; nullopt when it is missing or of another type.
std::optional<std::int32_t> IntegerMember(SettingsFile& file, const std::string& name);
std::optional<std::string> StringMember(SettingsFile& file, const std::string& name);
