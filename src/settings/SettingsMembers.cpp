// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsMembers.h"

namespace {

// Gives a member as an optional of the wanted type. A missing value and one of another type both
// become nullopt, so the caller can choose a default without catching an error.
template <class T>
std::optional<T> MemberOf(SettingsFile& file, const std::string& name) {
    const StoredValue value = file.Read(name);
    if (const auto* held = std::get_if<T>(&value)) {
        return *held;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> IntegerMember(SettingsFile& file, const std::string& name) {
    return MemberOf<std::int32_t>(file, name);
}

std::optional<std::string> StringMember(SettingsFile& file, const std::string& name) {
    return MemberOf<std::string>(file, name);
}
