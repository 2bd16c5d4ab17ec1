// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/MachineConfig.h"

namespace {

constexpr std::array<MachineSetup, 3> Setups = {{
    // "HD24": one 24-track hard-disk recorder that cannot wind.
    {"HD24",
     1,
     {" HD 1-8 ", " HD 9-16 ", " HD 17-24 "},
     false,
     true,
     "Caution: Don't use RW/FF on a tape machine"},
    // "24 TRACK HD": another 24-track hard-disk machine.
    {"24 TRACK HD", 1, {" HD 1-8 ", " HD 9-16 ", " HD 17-24 "}, false, false, ""},
    // "ADAT": three 8-track machines.
    {"ADAT", 3, {" ADAT 1 ", " ADAT 2 ", " ADAT 3 "}, true, false, ""},
}};

}  // namespace

const MachineSetup* SetupOf(int index) {
    if (index < 0 || index >= static_cast<int>(Setups.size())) {
        return nullptr;
    }
    return &Setups[static_cast<std::size_t>(index)];
}

const MachineSetup* MachineConfig::Setup() const {
    return SetupOf(model_.Configuration());
}
