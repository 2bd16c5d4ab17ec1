// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

namespace {

// Turns the variant that the virtual Read returns into a string or an integer, or into a
// SettingsError that names the setting.
std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

std::string SettingsFile::ReadString(const std::string& name) {
    const StoredValue value = Read(name);
    if (std::holds_alternative<MissingValue>(value)) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    throw SettingsError("The setting " + Quoted(name) + " is not a string");
}

std::int32_t SettingsFile::ReadInteger(const std::string& name) {
    const StoredValue value = Read(name);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    // No integer stands for "nothing stored", so a missing value throws here, where ReadString
    // returns the empty string. A caller that wants a default has to catch the error.
    if (std::holds_alternative<MissingValue>(value)) {
        throw SettingsError("The setting " + Quoted(name) + " is missing");
    }
    throw SettingsError("The setting " + Quoted(name) + " is not a 32-bit integer");
}
