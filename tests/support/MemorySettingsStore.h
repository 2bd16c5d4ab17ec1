// Settings held in memory, keyed by key path and value name.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "settings/SettingsStore.h"

class MemorySettingsStore : public SettingsStore {
  public:
    std::map<std::string, std::map<std::string, StoredValue>> keys;
    // When set, every write throws.
    bool failWrites = false;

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
        keys[key][name] = value;
    }
};
