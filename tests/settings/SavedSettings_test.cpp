// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/JsonText.h"
#include "settings/ReadOnlyFolder.h"
#include "settings/SaveScheduler.h"
#include "settings/SettingsFileFixture.h"
#include "support/FolderEvents.h"

namespace {

// One row of the start-and-save table: what the file holds before the start, what the controls
// must show after it, and what the file must hold once the program has stopped.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file at all
    // "SELECT" stands for no device chosen, and the test then also expects the port to be closed.
    const char* outText;              // what each selector shows after the start
    const char* inText;
    // The index the configuration choice must have; -1 means that nothing is selected.
    int config;
    // Clicks that the restore itself causes. The rows expect 0 when the index ends at 0, where a
    // start without a file leaves it, and 1 when it ends anywhere else, -1 included.
    int configClicks;
    // The file after SaveSettings; nullopt: as it was, since it holds the
    // values to save already.
    std::optional<std::string> saved;
};

// Builds the exact text of a freshly written file. The tests compare it byte for byte, so member
// order, indentation and the final newline are part of what they check. The names go in without
// JSON escaping, so pass only names that need none.
std::string Saved(const std::string& out, const std::string& in, int config) {
    return "{\n  \"MidiOut\": \"" + out + "\",\n  \"MidiIn\": \"" + in +
           "\",\n  \"Config\": " + std::to_string(config) + "\n}\n";
}

class TheProgramOnEachSettingsFile : public SettingsFileFixture,
                                     public ::testing::WithParamInterface<LoadCase> {};

// Runs one whole life of the program per row: the file is put in place, the start restores from
// it, the controls and ports are compared, and the stop saves. The file is checked before the stop
// as well as after it, so a write made too early is told apart from the final save.
TEST_P(TheProgramOnEachSettingsFile, RestoresWhatCanBeReadAndSavesTheStateBack) {
    const LoadCase& c = GetParam();
    // No file and an empty file are different cases: an empty string is still a value here, so the
    // EmptyFile row does create a file of zero bytes.
    if (c.file) {
        WriteText(File(), *c.file);
    }
    StartOnFile();
    // A file that holds no settings is kept aside at once; any other is
    // left untouched.
    const bool unreadable = c.file && !ParseJsonObject(*c.file);
    const std::filesystem::path copy = File().string() + ".unreadable";
    // For unreadable contents the file itself must be gone already, before any save, and its text
    // must be in the copy. For the other rows the file is unchanged and no copy exists.
    EXPECT_EQ(ReadText(File()), unreadable ? std::nullopt : c.file);
    EXPECT_EQ(ReadText(copy), unreadable ? c.file : std::nullopt);

    EXPECT_EQ(controller->controls.ports.output.Text(), c.outText);
    EXPECT_EQ(controller->controls.ports.input.Text(), c.inText);
    // In these rows a port is open exactly when a device is shown. A device that is shown but
    // cannot be opened breaks that link and has its own test,
    // ShowADeviceThatCannotBeOpenedButLeaveItClosed.
    EXPECT_EQ(controller->output.IsOpen(), std::string(c.outText) != "SELECT");
    EXPECT_EQ(controller->input.IsOpen(), std::string(c.inText) != "SELECT");
    EXPECT_EQ(controller->controls.configChoice.CurrentIndex(), c.config);
    EXPECT_EQ(configClicks, c.configClicks);

    Stop();
    EXPECT_TRUE(errors.boxes.empty());
    // A row without a saved text demands the very bytes it started with. The rows' one-line layout
    // differs from the layout of a save, so even a rewrite with equal values would fail here.
    EXPECT_EQ(ReadText(File()), c.saved ? c.saved : c.file);
    EXPECT_EQ(ReadText(copy), unreadable ? c.file : std::nullopt);
}

// The values are restored in the order output, input, configuration. A missing one takes its
// default and the rest go on, but one of the wrong type ends the restore: OutNotAString loses all
// three, InNotAString keeps the output. Config is clamped to -1..2, so 7 gives 2 and -5 gives -1.
// 4294967298 is 2^32 + 2, which would become 2 if cut to 32 bits; it must count as no integer of
// that size and give 0. A name that matches no device stays in the file, as in OutDeviceGone.
// Members the file lacked are appended at its end.
INSTANTIATE_TEST_SUITE_P(
    StoreContents, TheProgramOnEachSettingsFile,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, "SELECT", "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"EmptyFile", "", "SELECT", "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"Garbage", "MidiOut=peer:in", "SELECT", "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"TruncatedObject", R"({"MidiOut": "peer:in", "MidiIn": "pe)", "SELECT", "SELECT",
                 0, 0, Saved("", "", 0)},
        LoadCase{"Everything", R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 2})",
                 "1-peer:in", "1-peer:out", 2, 1, std::nullopt},
        LoadCase{"FirstDevices", R"({"MidiOut": "Through", "MidiIn": "Through", "Config": 1})",
                 "0-Through", "0-Through", 1, 1, std::nullopt},
        LoadCase{"ConfigHd24", R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 0})",
                 "1-peer:in", "1-peer:out", 0, 0, std::nullopt},
        LoadCase{"ConfigClampedHigh",
                 R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 7})", "1-peer:in",
                 "1-peer:out", 2, 1, Saved("peer:in", "peer:out", 2)},
        LoadCase{"ConfigClampedLow",
                 R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": -5})", "1-peer:in",
                 "1-peer:out", -1, 1, Saved("peer:in", "peer:out", -1)},
        LoadCase{"ConfigOutOfRange",
                 R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 4294967298})",
                 "1-peer:in", "1-peer:out", 0, 0, Saved("peer:in", "peer:out", 0)},
        LoadCase{"ConfigFloat", R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 2.0})",
                 "1-peer:in", "1-peer:out", 0, 0, Saved("peer:in", "peer:out", 0)},
        LoadCase{"ConfigString", R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": "2"})",
                 "1-peer:in", "1-peer:out", 0, 0, Saved("peer:in", "peer:out", 0)},
        LoadCase{"ConfigMissing", R"({"MidiOut": "peer:in", "MidiIn": "peer:out"})", "1-peer:in",
                 "1-peer:out", 0, 0, Saved("peer:in", "peer:out", 0)},
        LoadCase{"OutMissing", R"({"MidiIn": "peer:out", "Config": 2})", "SELECT", "1-peer:out", 2,
                 1, "{\n  \"MidiIn\": \"peer:out\",\n  \"Config\": 2,\n  \"MidiOut\": \"\"\n}\n"},
        LoadCase{"InMissing", R"({"MidiOut": "peer:in", "Config": 2})", "1-peer:in", "SELECT", 2, 1,
                 "{\n  \"MidiOut\": \"peer:in\",\n  \"Config\": 2,\n  \"MidiIn\": \"\"\n}\n"},
        LoadCase{"OutNotAString", R"({"MidiOut": 1, "MidiIn": "peer:out", "Config": 2})", "SELECT",
                 "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"OutNull", R"({"MidiOut": null, "MidiIn": "peer:out", "Config": 2})", "SELECT",
                 "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"InNotAString", R"({"MidiOut": "peer:in", "MidiIn": ["peer:out"], "Config": 2})",
                 "1-peer:in", "SELECT", 0, 0, Saved("peer:in", "", 0)},
        LoadCase{"OutDeviceGone", R"({"MidiOut": "gone", "MidiIn": "peer:out", "Config": 2})",
                 "SELECT", "1-peer:out", 2, 1, std::nullopt},
        LoadCase{"NamesMatchExactly",
                 R"({"MidiOut": "PEER:IN", "MidiIn": "peer:out ", "Config": 1})", "SELECT",
                 "SELECT", 1, 1, std::nullopt},
        LoadCase{"ForeignMembersKept",
                 "{\"window\": {\"x\": 10, \"y\": [1.5, true]},\n \"MidiIn\": \"peer:out\","
                 " \"MidiOut\": \"peer:in\", \"Config\": 7, \"extra\": null}",
                 "1-peer:in", "1-peer:out", 2, 1,
                 "{\n  \"window\": {\"x\": 10, \"y\": [1.5, true]},\n  \"MidiIn\": \"peer:out\",\n"
                 "  \"MidiOut\": \"peer:in\",\n  \"Config\": 2,\n  \"extra\": null\n}\n"}),
    [](const auto& info) { return info.param.name; });

// With the fixture's devices, entry 1 is peer:in for the output and peer:out for the input, so a
// save after this holds Saved("peer:in", "peer:out", 2) when the file has no other members.
void ChooseTheSecondDevicesAndAdat(WindowController& controller) {
    controller.controls.ports.output.OpenList();
    controller.controls.ports.output.Pick(1);
    controller.controls.ports.input.OpenList();
    controller.controls.ports.input.Pick(1);
    controller.controls.configChoice.Choose(2);
}

// Gives the bare names, hidden ones included, so a temporary file left behind shows up. A set is
// used because a directory is listed in no fixed order.
std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

using TheProgramsSettings = SettingsFileFixture;

// The start reads the file once; the save puts all three values in place
// with one rename of one new file and never writes the file in place, so
// whoever looks at the file, or kills the program during the save, finds
// either the old values or the new ones, never a mix.
TEST_F(TheProgramsSettings, AreReadOnceAtTheStartAndReplacedOnceAtTheSave) {
    // The three stored values all differ from the ones chosen later, so the save has to replace
    // each of them.
    WriteText(File(), Saved("Through", "Through", 1));
    // The watch begins after the test's own write, which would otherwise be counted too.
    FolderEvents events(folder.Path());
    StartOnFile();
    // This count has to come before any ReadText in the test, because reading the file there would
    // be one more open.
    EXPECT_EQ(CountEvents(events.Take(), IN_OPEN, "KESTRUN.json"), 1U);
    ChooseTheSecondDevicesAndAdat(*controller);

    Stop();
    // Taken before the file is read below, so that the events are those of the program alone.
    const auto saving = events.Take();
    EXPECT_TRUE(errors.boxes.empty());
    // A rename onto the file is reported as moved-to and not as a creation, so the single
    // IN_CREATE is the temporary file. It is counted without a name since the end of that name
    // varies. A write in place would show as IN_MODIFY on the file's own name.
    EXPECT_EQ(CountEvents(saving, IN_MOVED_TO, "KESTRUN.json"), 1U);
    EXPECT_EQ(CountEvents(saving, IN_CREATE), 1U);
    EXPECT_EQ(CountEvents(saving, IN_MODIFY, "KESTRUN.json"), 0U);
    EXPECT_EQ(ReadText(File()), Saved("peer:in", "peer:out", 2));
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KESTRUN.json"});
}

// The save merges its values into the file as it is at the end, so what
// another program wrote there meanwhile stays.
TEST_F(TheProgramsSettings, KeepMembersAnotherProgramWroteWhileRunning) {
    WriteText(File(), Saved("Through", "Through", 1));
    StartOnFile();
    // This version lacks MidiIn and has a member the program does not know. The expected result
    // shows the merge: MidiOut and Config change where they stand, theme stays between them, and
    // MidiIn is added at the end.
    WriteText(File(), R"({"MidiOut": "Through", "theme": "dark", "Config": 1})");
    ChooseTheSecondDevicesAndAdat(*controller);
    Stop();
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_EQ(ReadText(File()),
              "{\n  \"MidiOut\": \"peer:in\",\n  \"theme\": \"dark\",\n  \"Config\": 2,\n"
              "  \"MidiIn\": \"peer:out\"\n}\n");
}

// A save that fails after the first of the three values would fit stores
// none of them: the file size limit lets a file with only the new output
// through and stops one that also has the new input.
TEST_F(TheProgramsSettings, StoreNoneOfTheValuesWhenTheSaveFails) {
    const std::string previous = Saved("Through", "Through", 1);
    WriteText(File(), previous);
    StartOnFile();
    ChooseTheSecondDevicesAndAdat(*controller);

    rlimit saved{};
    // The old limit is kept because it applies to the whole process, and with it to the tests that
    // run later.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limit = saved;
    // "Through" and "peer:in" both have 7 characters, so this limit is 65 bytes, the size of the
    // previous file too. With "peer:out", which has 8, the new file needs 66 and fails on its last
    // byte.
    limit.rlim_cur = Saved("peer:in", "Through", 1).size();
    // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can report.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the process may raise it again without special rights. It
    // stays low just for the stop, where the save happens, since it would hit the test's other
    // writes as well.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    Stop();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(errors.boxes.size(), 1U);
    EXPECT_EQ(ReadText(File()), previous);
    // The temporary file that could not be completed must be gone too.
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KESTRUN.json"});
}

struct UnreadableCase {
    const char* name;
    std::string text;
};

// A file that cannot be read as settings starts on the defaults; the save
// moves it, byte for byte, beside it under the first name no older copy
// has (KESTRUN.json.unreadable.1 beside KESTRUN.json.unreadable), before
// the new file takes its place; the older copy stays as it was.
class AnUnreadableSettingsFile : public SettingsFileFixture,
                                 public ::testing::WithParamInterface<UnreadableCase> {};

// The plain copy name is taken before the start, which forces the numbered one. The device picked
// in between gives the save a value that differs from the defaults, so the new file cannot be
// mistaken for one written from nothing.
TEST_P(AnUnreadableSettingsFile, IsKeptBesideTheSavedOne) {
    const std::filesystem::path copy = folder.Path() / "KESTRUN.json.unreadable";
    WriteText(File(), GetParam().text);
    WriteText(copy, "an older copy");
    StartOnFile();
    // Some of the texts do contain "peer:in" and Config 2. The defaults shown here prove that
    // nothing is picked out of a file that is rejected as a whole.
    EXPECT_EQ(controller->controls.ports.output.Text(), "SELECT");
    EXPECT_EQ(controller->controls.configChoice.CurrentIndex(), 0);
    controller->controls.ports.output.OpenList();
    controller->controls.ports.output.Pick(1);

    Stop();
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_EQ(ReadText(File()), Saved("peer:in", "", 0));
    EXPECT_EQ(ReadText(copy), "an older copy");
    EXPECT_EQ(ReadText(copy.string() + ".1"), GetParam().text);
    EXPECT_EQ(Entries(folder.Path()),
              (std::set<std::string>{"KESTRUN.json", "KESTRUN.json.unreadable",
                                     "KESTRUN.json.unreadable.1"}));
}

// Valid JSON of exactly 1048577 bytes, one more than a mebibyte, so that only its size can make it
// unreadable. The head takes 44 bytes and the closing quote and brace 2, which leaves 1048531 for
// the filler.
std::string OverOneMebibyte() {
    const std::string head = R"({"MidiOut": "peer:in", "Config": 2, "log": ")";
    return head + std::string(1024 * 1024 + 1 - head.size() - 2, 'x') + "\"}";
}

// The byte E9 followed by a quote is not valid UTF-8, and it spoils the whole file although it
// stands in a member the program does not use. Truncated lacks nothing but the closing brace.
INSTANTIATE_TEST_SUITE_P(
    Contents, AnUnreadableSettingsFile,
    ::testing::Values(
        UnreadableCase{"Latin1ByteInAForeignMember",
                       "{\"MidiOut\": \"peer:in\", \"Config\": 2, \"owner\": \"Andr\xE9\"}"},
        UnreadableCase{"Truncated", R"({"MidiOut": "peer:in", "Config": 2)"},
        UnreadableCase{"Empty", ""}, UnreadableCase{"OverOneMebibyte", OverOneMebibyte()}),
    [](const auto& info) { return info.param.name; });

// One entry placed in the folder before the start, and whether the save at the end may remove it.
struct LeftoverCase {
    const char* name;
    // LockedFile is an ordinary file on which the test itself holds a lock for the whole run.
    enum Kind { File, LockedFile, Folder, Link } kind;
    long secondsAgo;  // of its last change, before the program started
    bool removed;
};

// Temporary files that an earlier run left when it was killed during its
// save go with the next save; anything else in the folder stays: a file
// that only looks like one, such as the operator's backups, and above all a
// temporary file that another running copy may still be writing (one
// younger than the program, or than any save can take, or one a save holds
// locked).
class LeftoverTemporaryFiles : public SettingsFileFixture,
                               public ::testing::WithParamInterface<LeftoverCase> {};

// Creates the entry, ages it, then runs the program once. The entry must survive the start in each
// row, and only the save at the stop may remove it.
TEST_P(LeftoverTemporaryFiles, AreRemovedOnlyWhenStaleAndOurs) {
    const LeftoverCase& c = GetParam();
    const std::filesystem::path entry = folder.Path() / c.name;
    // The target of the Link row. Its text is checked at the end, so a cleanup that followed the
    // link and changed the target would be noticed.
    WriteText(folder.Path() / "other", "someone else's");
    switch (c.kind) {
        case LeftoverCase::File:
        case LeftoverCase::LockedFile:
            WriteText(entry, "{\"MidiOut\": \"half-writ");
            break;
        case LeftoverCase::Folder:
            std::filesystem::create_directory(entry);
            break;
        case LeftoverCase::Link:
            // The relative target is resolved from the link's own folder and so names the file
            // written above.
            std::filesystem::create_symlink("other", entry);
            break;
    }
    // A flock lock belongs to the open file and not to the process, so it also blocks the
    // program's own attempt through another open, though both run in this process. The descriptor
    // must stay open until after the stop, as closing it releases the lock.
    const int lock = c.kind == LeftoverCase::LockedFile ? ::open(entry.c_str(), O_RDONLY) : -1;
    if (lock >= 0) {
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }
    // Done after the writing, which would set the time anew. Zero leaves the entry as just
    // created.
    if (c.secondsAgo > 0) {
        SetChangedSecondsAgo(entry, c.secondsAgo);
    }
    StartOnFile();
    // symlink_status looks at the link itself, where a plain exists would ask about its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(entry)))
        << "the start must not remove anything";
    Stop();
    if (lock >= 0) {
        ::close(lock);
    }
    EXPECT_TRUE(errors.boxes.empty());
    // There was no settings file, so the stop has to write one even though nothing was changed.
    // This confirms that a save took place, without which a kept entry would prove nothing.
    EXPECT_EQ(ReadText(File()), Saved("", "", 0));
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(entry)), !c.removed);
    EXPECT_EQ(ReadText(folder.Path() / "other"), "someone else's");
}

// An hour, in seconds. Together with the row of 120 seconds, which must stay, it brackets the age
// from which a file counts as stale.
constexpr long Old = 3600;

// A removable name is a dot, the settings file's name, ".kestrune-save-" and exactly six letters
// or digits. The other old rows each miss one condition: five or seven characters, a hyphen among
// the six, no marker, no leading dot, another file's name, or an entry that is no regular file.
// "Before" has six letters but lacks the marker.
INSTANTIATE_TEST_SUITE_P(
    Entries, LeftoverTemporaryFiles,
    ::testing::Values(
        LeftoverCase{".KESTRUN.json.kestrune-save-Ab3dE9", LeftoverCase::File, Old, true},
        LeftoverCase{".KESTRUN.json.kestrune-save-000000", LeftoverCase::File, Old, true},
        LeftoverCase{".KESTRUN.json.kestrune-save-Young1", LeftoverCase::File, 0, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Recent", LeftoverCase::File, 120, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Locked", LeftoverCase::LockedFile, Old, false},
        LeftoverCase{".KESTRUN.json.Ab3dE9", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.backup", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.Before", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.bak", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Ab3dE", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Ab3dE9x", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Ab-dE9", LeftoverCase::File, Old, false},
        LeftoverCase{"KESTRUN.json.kestrune-save-Ab3dE9", LeftoverCase::File, Old, false},
        LeftoverCase{".OTHER.json.kestrune-save-Ab3dE9", LeftoverCase::File, Old, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Dir123", LeftoverCase::Folder, Old, false},
        LeftoverCase{".KESTRUN.json.kestrune-save-Lnk123", LeftoverCase::Link, Old, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. ".KESTRUN.json.bak" becomes "_KESTRUN_json_bak"; the underscore from the leading
        // dot keeps the names with and without that dot apart.
        std::string name = info.param.name;
        for (char& c : name) {
            // isalnum is undefined for negative values, which a plain char can have, hence the
            // cast.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

// The name fits the pattern and the file is an hour old, so its owner is the only thing that can
// spare it. Giving a file away usually takes root, so the test is skipped for ordinary users.
TEST_F(TheProgramsSettings, LeaveAStaleTemporaryFileOfAnotherUser) {
    const std::filesystem::path entry = folder.Path() / ".KESTRUN.json.kestrune-save-Nobody";
    WriteText(entry, "not ours");
    if (::chown(entry.c_str(), ReadOnlyFolder::Nobody, ReadOnlyFolder::Nobody) != 0) {
        GTEST_SKIP() << "this process cannot give a file to another user";
    }
    SetChangedSecondsAgo(entry, 3600);
    StartOnFile();
    Stop();
    EXPECT_EQ(ReadText(entry), "not ours");
}

// The settings file's link stays a link even when what it points to does not exist
// yet: the save writes the target, creating its folder.
TEST_F(TheProgramsSettings, KeepADanglingLinkAndWriteItsTarget) {
    // The target is relative and its folder does not exist. It must be resolved from the folder
    // that holds the link, not from the working directory.
    std::filesystem::create_symlink(std::filesystem::path("dotfiles") / "kestrun.json", File());
    StartOnFile();
    controller->controls.configChoice.Choose(2);
    Stop();
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_EQ(ReadText(folder.Path() / "dotfiles" / "kestrun.json"), Saved("", "", 2));
}

// Checks that the restored devices really work, beyond being shown: a message sent in must move
// the position, and a click on play must go out through the named device.
TEST_F(TheProgramsSettings, RestoreTheNamedDevicesAndStartTheInput) {
    WriteText(File(), R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 0})");
    StartOnFile();
    EXPECT_EQ(controller->controls.ports.output.CurrentIndex(), 1);
    EXPECT_EQ(controller->controls.ports.output.Items(),
              (std::vector<std::string>{"0-Through", "1-peer:in"}));
    EXPECT_EQ(controller->controls.ports.input.CurrentIndex(), 1);
    EXPECT_EQ(midi.openInputName, "peer:out");
    // A MIDI time code quarter frame. The high digit of 0x23 selects piece 2, the low digit of the
    // seconds, and the low digit 3 is its value, hence the 3 seconds expected below.
    midi.Inject({0xF1, 0x23});
    clock.Advance(MidiInputPort::QuietPollInterval);
    EXPECT_EQ(controller->model.Position().Seconds, 3) << "the input was not started";

    controller->controls.transport.play.Click();
    // Has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(midi.sent.empty());
    EXPECT_EQ(midi.sent.back().device, "peer:in");
}

// An empty name is what a save writes when no device is chosen, so it must restore to none even
// when a device in the list would match it exactly.
TEST_F(TheProgramsSettings, RestoreNoDeviceForAnEmptyNameEvenIfOneIsNamedSo) {
    midi.outputs = {"", "peer:in"};
    WriteText(File(), R"({"MidiOut": "", "MidiIn": "peer:out", "Config": 0})");
    StartOnFile();
    EXPECT_EQ(controller->controls.ports.output.Items(), std::vector<std::string>{"SELECT"});
    EXPECT_FALSE(controller->output.IsOpen());
}

TEST_F(TheProgramsSettings, ShowADeviceThatCannotBeOpenedButLeaveItClosed) {
    midi.unopenable = {"peer:in"};
    WriteText(File(), R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 0})");
    StartOnFile();
    EXPECT_EQ(controller->controls.ports.output.Text(), "1-peer:in");
    EXPECT_FALSE(controller->output.IsOpen());
    EXPECT_TRUE(errors.boxes.empty());
    // Changes a value so that the stop has something to save. The rewritten file must still name
    // the device that could not be opened, so that the choice is not lost.
    controller->controls.configChoice.Choose(1);
    Stop();
    EXPECT_EQ(ReadText(File()), Saved("peer:in", "peer:out", 1));
}

// The first start, without a file, has index 0 and shows the labels to expect. The second ends at
// -1, which must leave those labels standing instead of blanking them.
TEST_F(TheProgramsSettings, KeepTheGroupLabelsOfTheStartForAClearedConfiguration) {
    StartOnFile();
    // Kept as strings of their own, because the controls they come from go away with the first
    // controller.
    const std::string groups[] = {controller->controls.tracks.machines[0].Caption(),
                                  controller->controls.tracks.machines[1].Caption(),
                                  controller->controls.tracks.machines[2].Caption(),
                                  controller->controls.tracks.buttons[23].Caption()};
    controller.reset();
    // Written after the first controller is gone, so nothing from that run can replace it.
    WriteText(File(), R"({"Config": -5})");
    StartOnFile();
    EXPECT_EQ(controller->controls.configChoice.CurrentIndex(), -1);
    EXPECT_EQ(controller->controls.tracks.machines[0].Caption(), groups[0]);
    EXPECT_EQ(controller->controls.tracks.machines[1].Caption(), groups[1]);
    EXPECT_EQ(controller->controls.tracks.machines[2].Caption(), groups[2]);
    EXPECT_EQ(controller->controls.tracks.buttons[23].Caption(), groups[3]);
}

// A change reaches the file SaveDelay after it, long before the end; one
// that leaves the values as the file holds them does not even rewrite it.
TEST_F(TheProgramsSettings, AreSavedShortlyAfterAChangeAndNotRewrittenWhenTheFileHoldsThem) {
    // Written without spaces, unlike a save's own layout, so any rewrite would change the text.
    const std::string handWritten = R"({"MidiOut":"","MidiIn":"","Config":2})";
    WriteText(File(), handWritten);
    StartOnFile();
    // Two changes that end on the stored value 2: a save falls due, but finds nothing to write.
    controller->controls.configChoice.Choose(1);
    controller->controls.configChoice.Choose(2);
    clock.Advance(10 * SaveScheduler::SaveDelay);
    EXPECT_EQ(ReadText(File()), handWritten);

    controller->controls.ports.output.OpenList();
    controller->controls.ports.output.Pick(1);
    clock.Advance(SaveScheduler::SaveDelay - 100);
    // The second change comes 100 before the delay ends and must not extend it: the file is still
    // old 1 before the end of the delay counted from the pick, and at its end holds both changes.
    controller->controls.configChoice.Choose(1);
    clock.Advance(99);
    EXPECT_EQ(ReadText(File()), handWritten);
    clock.Advance(1);
    EXPECT_EQ(ReadText(File()), Saved("peer:in", "", 1));
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KESTRUN.json"});
    EXPECT_TRUE(errors.boxes.empty());
}

// A save into a folder that is not writable fails at the temporary file,
// shows the error in the error box captioned with the application's title,
// and leaves the previous file byte for byte.
TEST_F(TheProgramsSettings, FailToSaveIntoAReadOnlyFolderAndKeepTheFile) {
    const std::string previous = "{\"MidiOut\":\"Through\",  \"note\": 1}";
    WriteText(File(), previous);
    // The guard below may switch the process to an unprivileged user, who then needs the read
    // right for others. Without it the save could fail on reading the old file, before it reaches
    // the temporary one.
    std::filesystem::permissions(
        File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    StartOnFile();
    // Gives the stop a change to save; the file's own values alone might need no write.
    controller->controls.ports.input.OpenList();
    controller->controls.ports.input.Pick(1);
    {
        // The inner block ends the guard before the checks, so the folder's rights and the
        // process's user are back by then.
        ReadOnlyFolder readOnly(folder.Path());
        // Still false when the process could write in spite of the permissions and could not
        // change its user; the save would then succeed and the checks below would mean nothing.
        if (!readOnly.Holds()) {
            GTEST_SKIP()
                << "this process writes into read-only folders and cannot run as another "
                   "user; AFailingCommit.StoresNoneOfItsWritesOnAFullDisk covers the failing "
                   "save";
        }
        Stop();
    }
    ASSERT_EQ(errors.boxes.size(), 1U);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    const std::string& message = errors.boxes[0].message;
    // The message must name the settings file and the step that failed, so the user learns which
    // file was not saved.
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find("temporary file"), std::string::npos) << message;
    EXPECT_EQ(ReadText(File()), previous);
    // One entry means that no temporary file and no copy was left beside the settings file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
