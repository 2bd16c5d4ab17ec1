/*
 * Runs the whole window against a real settings file: each test writes a file or leaves it absent,
 * starts the window, checks the selectors and ports, then stops it and compares the saved text.
 * The table-driven part covers what the start accepts from good, damaged and partial files. The
 * single tests below it cover device identity, ports that fail to open, the moment of saving and a
 * save that fails. Order matters throughout, since the file is read during the start and written
 * during Stop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/ReadOnlyFolder.h"
#include "settings/SettingsFileFixture.h"

namespace {

struct LoadCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::optional<std::string> file;  // nullopt: no file at all
    const char* outText;              // what each selector shows after the start
    const char* inText;
    // The selected index after the start. Integers are clamped to -1 through 2, so 7 gives 2 and
    // -5 gives -1. The value 4294967298 is 2^32 + 2 and would turn into 2 if cut to 32 bits; it is
    // refused instead and the index stays 0, as it does for 2.0 and "2".
    int config;
    // Runs of the choice's handler during the start: one when the restored index differs from the
    // initial 0, none when it stays 0.
    int configClicks;
    // Members already in the file keep their order and unknown ones survive; a missing one is
    // appended, as OutMissing shows with MidiOut last. A file that cannot be parsed is replaced by
    // the three members alone.
    std::string saved;  // the file after SaveSettings
};

// Builds the exact text of a file holding just the three members, with two-space indents and a
// final newline. Names are inserted without escaping, so they must not contain quotes or
// backslashes.
std::string Saved(const std::string& out, const std::string& in, int config) {
    return "{\n  \"MidiOut\": \"" + out + "\",\n  \"MidiIn\": \"" + in +
           "\",\n  \"Config\": " + std::to_string(config) + "\n}\n";
}

class LoadAndSave : public SettingsFileFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadAndSave, RestoresWhatCanBeReadAndSavesTheStateBack) {
    const LoadCase& c = GetParam();
    // NoFile skips the write, whereas EmptyFile creates a file of zero bytes; both must lead to
    // the defaults.
    if (c.file) {
        WriteText(File(), *c.file);
    }
    StartOnFile();
    EXPECT_EQ(ReadText(File()), c.file) << "the start must not touch the file";

    EXPECT_EQ(form->ui.ports.output.Text(), c.outText);
    EXPECT_EQ(form->ui.ports.input.Text(), c.inText);
    // SELECT is the text shown with no device chosen, so the port must be open exactly when
    // something else is shown. The std::string makes this a comparison of contents, not of
    // pointers.
    EXPECT_EQ(form->output.IsOpen(), std::string(c.outText) != "SELECT");
    EXPECT_EQ(form->input.IsOpen(), std::string(c.inText) != "SELECT");
    EXPECT_EQ(form->ui.configChoice.ItemIndex(), c.config);
    EXPECT_EQ(configClicks, c.configClicks);

    Stop();
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_EQ(ReadText(File()), c.saved);
}

// The values are taken in the order output, input, configuration, and one of the wrong type ends
// the restore there. OutNotAString therefore leaves all three at their defaults, while
// InNotAString keeps the output but loses the input and the 2. A missing name or an absent device
// does not end it: OutDeviceGone still restores the input and the configuration, and the lost name
// is saved as empty. TruncatedObject yields nothing, although its first member is complete.
INSTANTIATE_TEST_SUITE_P(
    StoreContents, LoadAndSave,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, "SELECT", "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"EmptyFile", "", "SELECT", "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"Garbage", "MidiOut=peer:in", "SELECT", "SELECT", 0, 0, Saved("", "", 0)},
        LoadCase{"TruncatedObject", R"({"MidiOut": "peer:in", "MidiIn": "pe)", "SELECT", "SELECT",
                 0, 0, Saved("", "", 0)},
        LoadCase{"Everything", R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 2})",
                 "1-peer:in", "1-peer:out", 2, 1, Saved("peer:in", "peer:out", 2)},
        LoadCase{"FirstDevices", R"({"MidiOut": "Through", "MidiIn": "Through", "Config": 1})",
                 "0-Through", "0-Through", 1, 1, Saved("Through", "Through", 1)},
        LoadCase{"ConfigHd24", R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 0})",
                 "1-peer:in", "1-peer:out", 0, 0, Saved("peer:in", "peer:out", 0)},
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
                 "SELECT", "1-peer:out", 2, 1, Saved("", "peer:out", 2)},
        LoadCase{"NamesMatchExactly",
                 R"({"MidiOut": "PEER:IN", "MidiIn": "peer:out ", "Config": 1})", "SELECT",
                 "SELECT", 1, 1, Saved("", "", 1)},
        LoadCase{"ForeignMembersKept",
                 "{\"window\": {\"x\": 10, \"y\": [1.5, true]},\n \"MidiIn\": \"peer:out\","
                 " \"MidiOut\": \"peer:in\", \"Config\": 1, \"extra\": null}",
                 "1-peer:in", "1-peer:out", 1, 1,
                 "{\n  \"window\": {\"x\": 10, \"y\": [1.5, true]},\n  \"MidiIn\": \"peer:out\",\n"
                 "  \"MidiOut\": \"peer:in\",\n  \"Config\": 1,\n  \"extra\": null\n}\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsFileFixture, RestoredPortsAreTheNamedDevicesAndTheInputIsStarted) {
    WriteText(File(), R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 0})");
    StartOnFile();
    EXPECT_EQ(form->ui.ports.output.ItemIndex(), 1);
    EXPECT_EQ(form->ui.ports.output.Items(), (std::vector<std::string>{"0-Through", "1-peer:in"}));
    EXPECT_EQ(form->ui.ports.input.ItemIndex(), 1);
    EXPECT_EQ(midi.openInputName, "peer:out");
    // An open port is not enough: the injected message reaches NextEvent only if the input was
    // started as well.
    midi.Inject({0xF1, 0x23});
    const auto event = form->input.NextEvent();
    ASSERT_NE(event, nullptr) << "the input was not started";
    EXPECT_EQ(event->Status, 0xF1);

    form->ui.transport.play.Click();
    // Must stop the test when nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(midi.sent.empty());
    EXPECT_EQ(midi.sent.back().device, "peer:in");
}

TEST_F(SettingsFileFixture, EmptyNameRestoresNoDeviceEvenIfOneIsNamedSo) {
    // With a device whose name is empty, a plain lookup of the saved "" would match index 0. An
    // empty name has to mean no choice instead.
    midi.outputs = {"", "peer:in"};
    WriteText(File(), R"({"MidiOut": "", "MidiIn": "peer:out", "Config": 0})");
    StartOnFile();
    EXPECT_EQ(form->ui.ports.output.Items(), std::vector<std::string>{"SELECT"});
    EXPECT_FALSE(form->output.IsOpen());
}

TEST_F(SettingsFileFixture, DeviceThatCannotBeOpenedIsShownButStaysClosed) {
    midi.unopenable = {"peer:in"};
    WriteText(File(), R"({"MidiOut": "peer:in", "MidiIn": "peer:out", "Config": 0})");
    StartOnFile();
    EXPECT_EQ(form->ui.ports.output.Text(), "1-peer:in");
    EXPECT_FALSE(form->output.IsOpen());
    EXPECT_TRUE(errors.boxes.empty());
    Stop();
    // The name is saved from the selection, not from the open port, so a device that is busy for
    // one run is not forgotten.
    EXPECT_EQ(ReadText(File()), Saved("peer:in", "peer:out", 0));
}

TEST_F(SettingsFileFixture, ClearedConfigurationKeepsTheGroupLabelsOfTheStart) {
    StartOnFile();
    // Copies the captions as strings, because the controls they come from are destroyed with the
    // window below.
    const std::string groups[] = {form->ui.tracks.machines[0].Caption(), form->ui.tracks.machines[1].Caption(), form->ui.tracks.machines[2].Caption(),
                                  form->ui.tracks.buttons[23].Caption()};
    form.reset();
    WriteText(File(), R"({"Config": -5})");
    StartOnFile();
    // The -5 is clamped to -1, which selects nothing. The handler still runs for it, yet the
    // labels must equal those of a start at index 0.
    EXPECT_EQ(form->ui.configChoice.ItemIndex(), -1);
    EXPECT_EQ(form->ui.tracks.machines[0].Caption(), groups[0]);
    EXPECT_EQ(form->ui.tracks.machines[1].Caption(), groups[1]);
    EXPECT_EQ(form->ui.tracks.machines[2].Caption(), groups[2]);
    EXPECT_EQ(form->ui.tracks.buttons[23].Caption(), groups[3]);
}

TEST_F(SettingsFileFixture, NothingIsSavedWhileRunning) {
    StartOnFile();
    // The list has to be opened before the pick, since until then it holds just SELECT; index 1 is
    // then peer:in.
    form->ui.ports.output.OpenList();
    form->ui.ports.output.Pick(1);
    form->ui.configChoice.Choose(2);
    EXPECT_FALSE(std::filesystem::exists(File()));
    Stop();
    EXPECT_EQ(ReadText(File()), Saved("peer:in", "", 2));
}

// A save into a folder that is not writable fails at the temporary file,
// shows the error in the error box captioned with the application's title,
// and leaves the previous file byte for byte.
TEST_F(SettingsFileFixture, SaveIntoAReadOnlyFolderFailsAndKeepsTheFile) {
    // The uneven spacing and the extra member make any rewrite visible in the byte comparison.
    const std::string previous = "{\"MidiOut\":\"Through\",  \"note\": 1}";
    WriteText(File(), previous);
    // Leaves the file itself writable by its owner, so that the refusal can come only from the
    // folder.
    std::filesystem::permissions(
        File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    StartOnFile();
    form->ui.ports.input.OpenList();
    // Changes the state after the start, so a save that went through would store peer:out as the
    // input.
    form->ui.ports.input.Pick(1);
    {
        ReadOnlyFolder readOnly(folder.Path());
        if (!readOnly.Holds()) {
            GTEST_SKIP() << "this process writes into read-only folders and cannot run as another "
                            "user; JsonFileStoreFailure.DiskFullWhileWriting covers the failing "
                            "save";
        }
        // Has to run while the folder is still read-only, hence inside this block.
        Stop();
    }
    ASSERT_EQ(errors.boxes.size(), 1U);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    const std::string& message = errors.boxes[0].message;
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find("temporary file"), std::string::npos) << message;
    EXPECT_EQ(ReadText(File()), previous);
    // Counts the folder's entries: one means that just the settings file is there and no temporary
    // file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
