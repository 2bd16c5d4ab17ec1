// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsAccessor.h"

#include <utility>

namespace {

// Resolves key paths and passes typed reads and writes to the store under the one open key.
// OpenKey has to succeed before a write; a read without it finds the value missing. Writes gather
// in the store until CloseKey commits them, and the destructor discards what still waits.
std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

SettingsAccessor::SettingsAccessor(SettingsStore& store) : store_(store) {}

SettingsAccessor::~SettingsAccessor() {
    // The waiting writes belong to the store, not to this accessor, so two accessors writing to
    // one store at once would share them.
    store_.Discard();
}

bool SettingsAccessor::OpenKey(const std::string& path, bool canCreate) {
    const bool fromRoot = !path.empty() && path.front() == '\\';
    std::string key = fromRoot ? path.substr(1) : path;
    // With "A" open, "B\" becomes "A\B\" here and "A\B" after the loop below, while "\B" gives
    // "B". The open root is the empty string, so nothing is put in front of the path then.
    if (!fromRoot && key_ && !key_->empty()) {
        key = key.empty() ? *key_ : *key_ + "\\" + key;
    }
    while (!key.empty() && key.back() == '\\') {
        key.pop_back();
    }
    if (!canCreate && !store_.KeyExists(key)) {
        return false;
    }
    key_ = std::move(key);
    return true;
}

void SettingsAccessor::CloseKey() {
    // The key is reset before the commit so that it is closed even when Commit throws.
    key_.reset();
    store_.Commit();
}

StoredValue SettingsAccessor::Read(const std::string& name) {
    return key_ ? store_.Read(*key_, name) : StoredValue{MissingValue{}};
}

void SettingsAccessor::Write(const std::string& name, const StoredValue& value) {
    if (!key_) {
        throw SettingsError("No settings key is open to write " + Quoted(name));
    }
    store_.Write(*key_, name, value);
}

std::string SettingsAccessor::ReadString(const std::string& name) {
    const StoredValue value = Read(name);
    if (std::holds_alternative<MissingValue>(value)) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    throw SettingsError("The setting " + Quoted(name) + " is not a string");
}

std::int32_t SettingsAccessor::ReadInteger(const std::string& name) {
    const StoredValue value = Read(name);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    if (std::holds_alternative<MissingValue>(value)) {
        throw SettingsError("The setting " + Quoted(name) + " is missing");
    }
    throw SettingsError("The setting " + Quoted(name) + " is not a 32-bit integer");
}

void SettingsAccessor::WriteString(const std::string& name, const std::string& value) {
    Write(name, value);
}

void SettingsAccessor::WriteInteger(const std::string& name, std::int32_t value) {
    Write(name, value);
}
