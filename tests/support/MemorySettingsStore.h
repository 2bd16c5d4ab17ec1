// SPDX-License-Identifier: GPL-3.0-or-later
// Settings held in memory, keyed by key path and value name. Writes wait
// for the commit, as with the real store.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "settings/SettingsStore.h"

class MemorySettingsStore : public SettingsStore {
  public:
    std::map<std::string, std::map<std::string, StoredValue>> keys;
    // When set, every write throws.
    bool failWrites = false;
    // When set, every commit with writes to store throws and drops them.
    bool failCommits = false;

    bool KeyExists(const std::string& key) override { return keys.count(key) != 0; }
    StoredValue Read(const std::string& key, const std::string& name) override {
        auto k = keys.find(key);
        if (k == keys.end()) {
            return MissingValue{};
        }
        auto v = k->second.find(name);
        return v == k->second.end() ? StoredValue{MissingValue{}} : v->second;
    }
    void Write(const std::string& key, const std::string& name, const StoredValue& value) override {
        if (failWrites) {
            throw SettingsError("Failed to write the settings");
        }
        pending_.emplace_back(key, name, value);
    }
    void Commit() override {
        const auto pending = std::exchange(pending_, {});
        if (failCommits && !pending.empty()) {
            throw SettingsError("Failed to commit the settings");
        }
        for (const auto& [key, name, value] : pending) {
            keys[key][name] = value;
        }
    }
    void Discard() override { pending_.clear(); }

  private:
    std::vector<std::tuple<std::string, std::string, StoredValue>> pending_;
};
