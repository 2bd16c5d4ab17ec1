// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/DeviceChoice.h"

#include <vector>

// Asks for the two MMC device IDs, offering those in use as the starting values, and gives an
// accepted pair to the recorder.
void DeviceChoice::Ask() {
    const MmcDevices& now = recorder_.Devices();
    prompts_.AskNumbers("MMC device IDs",
                        {{"Transport, locate and record modes (127: every machine):", now.commands,
                          0, midi::LargestDataByte},
                         {"Track arming, first machine (ADAT: and the next two):", now.firstArming,
                          0, LargestFirstArmingDevice}},
                        [this](const std::vector<int>& numbers) {
                            // The numbers come in the order of the fields above.
                            const auto commands = CommandsDeviceOf(numbers.at(0));
                            const auto firstArming = FirstArmingDeviceOf(numbers.at(1));
                            // Both must convert, or neither is changed: one bad number leaves the
                            // recorder's devices as they were.
                            if (commands && firstArming) {
                                recorder_.SetDevices({*commands, *firstArming});
                            }
                        });
}
