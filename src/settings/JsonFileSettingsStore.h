// The settings store as one JSON file. The file holds the values of one key,
// the key named after the file (KESTRUN.json holds the key KESTRUN), as the
// members of one JSON object: a JSON string is a string value, a JSON integer
// within the signed 32-bit range an integer value, anything else a value of
// another type.
//
// A missing file, or one that is not a JSON object, reads as a missing key
// and is left alone. A write keeps every other member as written and
// replaces the file atomically; a write that fails throws SettingsError and
// leaves the file as it was. A file reached through a symbolic link is
// replaced at the link's target, so the link stays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/JsonText.h"
#include "settings/SettingsStore.h"

class JsonFileSettingsStore : public SettingsStore {
  public:
    // An empty path stands for no file: every key is missing and every write
    // fails.
    explicit JsonFileSettingsStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    bool KeyExists(const std::string& key) override;
    StoredValue Read(const std::string& key, const std::string& name) override;
    void Write(const std::string& key, const std::string& name, const StoredValue& value) override;

  private:
    bool Holds(const std::string& key) const;
    // The members of the file, or nullopt when there is no valid file.
    std::optional<std::vector<JsonMember>> Members() const;

    std::filesystem::path file_;
};
