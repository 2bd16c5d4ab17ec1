// SPDX-License-Identifier: GPL-3.0-or-later
// The device IDs on the command line: each option alone or both, in the
// forms the other options take, and a value outside its range or no number
// at all a mistake that names the option, the range and the value.
#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <ostream>
#include <string>

#include "app/qt/process/CommandLine.h"

namespace {

// The two device options are parsed together with Qt's own and come back as a pair of optional
// numbers. A missing option is nullopt and not 0, because 0 is a valid device ID. Accepted values
// are tested through the table, refused ones through the exact sentence the user gets.
struct Case {
    const char* name;
    QStringList arguments;
    std::optional<int> commands;
    std::optional<int> firstArming;
};

// Shows a failed case as the words typed, in place of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.arguments.join(' ').toStdString();
}

class DeviceOptionsOnTheCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(DeviceOptionsOnTheCommandLine, GiveTheDevicesForTheWindow) {
    const CommandLine commandLine(QStringList{"kestrune"} + GetParam().arguments);
    // The devices mean nothing after a mistake, so the test stops here and shows what was refused.
    ASSERT_EQ(commandLine.Asked(), CommandLine::Request::Window)
        << commandLine.Mistake().toStdString();
    const MmcDevicesChosen& chosen = commandLine.Devices();
    // Presence is compared apart from the value: value_or(0) alone could not tell "--device-id 0"
    // from no option at all.
    EXPECT_EQ(chosen.commands.has_value(), GetParam().commands.has_value());
    EXPECT_EQ(chosen.commands.value_or(0), GetParam().commands.value_or(0));
    EXPECT_EQ(chosen.firstArming.has_value(), GetParam().firstArming.has_value());
    EXPECT_EQ(chosen.firstArming.value_or(0), GetParam().firstArming.value_or(0));
}

// 127 and 124 are the largest values the two options take. In the last case the options stand in
// the other order, behind a Qt option and its value, and still 9 goes to commands and 3 to
// firstArming.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DeviceOptionsOnTheCommandLine,
    ::testing::Values(Case{"Neither", {}, std::nullopt, std::nullopt},
                      Case{"DeviceId", {"--device-id", "5"}, 5, std::nullopt},
                      Case{"DeviceIdJoined", {"--device-id=127"}, 127, std::nullopt},
                      Case{"DeviceIdZeroSingleDash", {"-device-id", "0"}, 0, std::nullopt},
                      Case{"LargestArmingDevice", {"--arming-device", "124"}, std::nullopt, 124},
                      Case{"BothWithQtsOption",
                           {"-platform", "offscreen", "--arming-device", "3", "--device-id", "9"},
                           9,
                           3}),
    [](const auto& info) { return std::string(info.param.name); });

// 128 and 125 are each one above their range, and "7f" shows that only decimal digits count. "-1"
// starts with a dash but is still read as the value and not as another option. In the last case a
// valid first option does not hide the empty value of the second.
TEST(DeviceOptionMistake, NamesTheOptionItsRangeAndTheValue) {
    struct Mistake {
        QStringList arguments;
        const char* said;
    };
    for (const Mistake& m :
         {Mistake{{"--device-id", "128"},
                  "--device-id takes a device ID from 0 to 127, not '128'."},
          Mistake{{"--device-id", "-1"}, "--device-id takes a device ID from 0 to 127, not '-1'."},
          Mistake{{"--device-id", "7f"}, "--device-id takes a device ID from 0 to 127, not '7f'."},
          Mistake{{"--arming-device", "125"},
                  "--arming-device takes a device ID from 0 to 124, not '125'."},
          Mistake{{"--device-id", "5", "--arming-device", ""},
                  "--arming-device takes a device ID from 0 to 124, not ''."}}) {
        const CommandLine commandLine(QStringList{"kestrune"} + m.arguments);
        EXPECT_EQ(commandLine.Asked(), CommandLine::Request::Mistake)
            << m.arguments.join(' ').toStdString();
        EXPECT_EQ(commandLine.Mistake().toStdString(), m.said);
    }
    // With no word after the option there is no value to quote, so only the request is compared.
    EXPECT_EQ(CommandLine({"kestrune", "--device-id"}).Asked(), CommandLine::Request::Mistake);
}

}  // namespace
