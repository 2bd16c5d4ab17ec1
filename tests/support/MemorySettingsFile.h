// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file held in memory. Writes wait for the commit, as with the
// real file.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/SettingsFile.h"

class MemorySettingsFile : public SettingsFile {
  public:
    using Values = std::map<std::string, StoredValue>;

    // The values stored; nullopt while there is no file.
    std::optional<Values> values;
    // When not negative, the writes after this many throw.
    int failWritesAfter = -1;
    // When set, every commit with writes to store throws and drops them.
    bool failCommits = false;
    // What Trouble says.
    SettingsTrouble trouble;

    bool Load() override { return values.has_value(); }
    StoredValue Read(const std::string& name) override {
        if (!values) {
            return MissingValue{};
        }
        auto v = values->find(name);
        return v == values->end() ? StoredValue{MissingValue{}} : v->second;
    }
    void Write(const std::string& name, const StoredValue& value) override {
        if (failWritesAfter >= 0 && pending_.size() >= static_cast<std::size_t>(failWritesAfter)) {
            throw SettingsError("Failed to write the settings");
        }
        pending_.emplace_back(name, value);
    }
    void Commit() override {
        const auto pending = std::exchange(pending_, {});
        if (pending.empty()) {
            return;
        }
        if (failCommits) {
            throw SettingsError("Failed to commit the settings");
        }
        if (!values) {
            values.emplace();
        }
        for (const auto& [name, value] : pending) {
            (*values)[name] = value;
        }
    }
    void Discard() override { pending_.clear(); }
    SettingsTrouble Trouble() const override { return trouble; }

  private:
    std::vector<std::pair<std::string, StoredValue>> pending_;
};
