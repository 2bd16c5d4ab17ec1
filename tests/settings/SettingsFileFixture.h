// A window started as the program starts it, on a settings file in a fresh
// folder and two devices of each kind. Counts the runs of CONFIGClick during
// LoadSettings.
#pragma once

#include <filesystem>
#include <memory>

#include "settings/JsonFileSettingsStore.h"
#include "settings/TempFolder.h"
#include "support/FormFixture.h"

class SettingsFileFixture : public FormFixture {
  protected:
    SettingsFileFixture() {
        midi.outputs = {"Through", "peer:in"};
        midi.inputs = {"Through", "peer:out"};
    }
    ~SettingsFileFixture() override { form.reset(); }

    std::filesystem::path File() const { return folder.Path() / "KESTRUN.json"; }

    void StartOnFile() {
        Application.Title = "Kestrune";
        form = std::make_unique<MainForm>(filePlatform);
        Application.Run([this] { form->FormCreate(form.get()); });
        auto configClick = form->ui.configChoice.OnClick;
        form->ui.configChoice.OnClick = [this, configClick](Uncopyable* sender) {
            ++configClicks;
            configClick(sender);
        };
        LoadSettings();
    }

    TempFolder folder;
    JsonFileSettingsStore store{File()};
    Platform filePlatform{clock, midi, ui, sockets, store, pump};
    int configClicks = 0;
};
