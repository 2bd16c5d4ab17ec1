// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/JsonSettingsFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "settings/ReadOnlyFolder.h"
#include "settings/SettingsPath.h"
#include "settings/TempFolder.h"
#include "support/FolderEvents.h"

namespace fs = std::filesystem;

namespace {

// A user other than this process's, and other than nobody.
constexpr uid_t OtherUser = 1234;

// A test starts with no KESTRUN.json in its folder. The object is built before the file, so tests
// write the file afterwards and rely on Load and Commit to look at the disk when they are called,
// not at construction.
class AJsonSettingsFile : public ::testing::Test {
  protected:
    fs::path File() const { return folder.Path() / "KESTRUN.json"; }
    // Returns bare names in a set, so a comparison does not depend on the order in which the
    // folder is listed. Names with a leading dot are included, so a temporary file left behind by
    // a save makes an exact comparison fail.
    std::set<std::string> FolderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Has to stay declared ahead of `file`: members are initialised in the order of declaration,
    // and the initialiser of `file` calls File(), which reads this folder's path.
    TempFolder folder;
    JsonSettingsFile file{File()};
};

// One file text and what a load makes of it. Where `loads` is false the rows expect MissingValue,
// even when the text has a legible "Config" in it, because nothing is salvaged from a file that
// fails as a whole.
struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters and digits.
    const char* name;
    std::string text;
    bool loads;
    StoredValue value;  // of "Config"
};

class JsonSettingsFileRead : public AJsonSettingsFile,
                             public ::testing::WithParamInterface<ReadCase> {};

// A file that holds no settings reads as missing and is moved aside at once,
// so that a save cannot lose what the operator wrote.
TEST_P(JsonSettingsFileRead, ClassifiesMembersAndKeepsBadFilesAside) {
    WriteText(File(), GetParam().text);
    EXPECT_EQ(file.Load(), GetParam().loads);
    EXPECT_EQ(file.Read("Config"), GetParam().value);
    if (GetParam().loads) {
        EXPECT_EQ(ReadText(File()), GetParam().text) << "reading must not touch the file";
        EXPECT_EQ(file.Trouble(), SettingsTrouble{});
        return;
    }
    const fs::path copy = folder.Path() / "KESTRUN.json.unreadable";
    // The exact set shows that the load renamed the file instead of copying it: the original name
    // is gone, and the bytes are found under the new one.
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"KESTRUN.json.unreadable"});
    EXPECT_EQ(ReadText(copy), GetParam().text);
    EXPECT_EQ(file.Trouble(),
              (SettingsTrouble{SettingsTrouble::Kind::KeptAside, File().string(), copy.string()}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, JsonSettingsFileRead,
    ::testing::Values(
        ReadCase{"Integer", R"({"Config": 2})", true, std::int32_t{2}},
        ReadCase{"Negative", R"({"Config": -5})", true, std::int32_t{-5}},
        ReadCase{"MinusZero", R"({"Config": -0})", true, std::int32_t{0}},
        ReadCase{"Largest", R"({"Config": 2147483647})", true, std::int32_t{2147483647}},
        ReadCase{"Smallest", R"({"Config": -2147483648})", true, std::int32_t{-2147483647 - 1}},
        ReadCase{"AboveRange", R"({"Config": 2147483648})", true, OtherValue{}},
        ReadCase{"BelowRange", R"({"Config": -2147483649})", true, OtherValue{}},
        ReadCase{"Huge", R"({"Config": 123456789012345678901234567890})", true, OtherValue{}},
        ReadCase{"WholeFloat", R"({"Config": 2.0})", true, OtherValue{}},
        ReadCase{"Exponent", R"({"Config": 2e0})", true, OtherValue{}},
        ReadCase{"Bool", R"({"Config": true})", true, OtherValue{}},
        ReadCase{"Null", R"({"Config": null})", true, OtherValue{}},
        ReadCase{"Array", R"({"Config": [2]})", true, OtherValue{}},
        ReadCase{"Object", R"({"Config": {"v": 2}})", true, OtherValue{}},
        ReadCase{"String", R"({"Config": "2"})", true, std::string("2")},
        ReadCase{"EscapedName", R"({"Con\u0066ig": 1})", true, std::int32_t{1}},
        ReadCase{"LastDuplicateWins", R"({"Config": 1, "Config": 2})", true, std::int32_t{2}},
        ReadCase{"Absent", R"({"MidiOut": "x"})", true, MissingValue{}},
        ReadCase{"Empty", "", false, MissingValue{}},
        ReadCase{"Truncated", R"({"Config": 2)", false, MissingValue{}},
        ReadCase{"TrailingComma", "{\n  \"Config\": 2,\n}\n", false, MissingValue{}},
        ReadCase{"Garbage", "\x01\x02garbage", false, MissingValue{}},
        ReadCase{"NotUtf8", "{\"MidiOut\": \"caf\xE9\", \"Config\": 2}", false, MissingValue{}},
        ReadCase{"TopLevelArray", R"([{"Config": 2}])", false, MissingValue{}}),
    [](const auto& info) { return info.param.name; });

// A missing file is an ordinary first start: the load reports false, the members read as missing,
// and looking must not create the file.
TEST_F(AJsonSettingsFile, HoldsNoValuesWhenItsFileIsMissing) {
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Read("MidiOut"), StoredValue{MissingValue{}});
    EXPECT_FALSE(fs::exists(File()));
}

// The start loads twice (the ports are opened ahead of the window): the
// second load no longer finds the file kept aside, yet the trouble stays
// told, and the save at the end starts a new file beside the copy.
TEST_F(AJsonSettingsFile, TellsAFileKeptAsideUntilTheEndAndSavesBesideIt) {
    WriteText(File(), "{\"Config\": 2,}");
    EXPECT_FALSE(file.Load());
    // By now the file has been moved away, so this load takes the path of a missing file. That
    // path must not reset the trouble which the first load recorded.
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Trouble().kind, SettingsTrouble::Kind::KeptAside);
    file.Write("Config", std::int32_t{0});
    file.Commit();
    // The 2 from the broken text does not reappear: nothing of a file kept aside is merged into
    // the new one.
    EXPECT_EQ(ReadText(File()), "{\n  \"Config\": 0\n}\n");
    EXPECT_EQ(ReadText(folder.Path() / "KESTRUN.json.unreadable"), "{\"Config\": 2,}");
    EXPECT_EQ(file.Trouble().kind, SettingsTrouble::Kind::KeptAside);
}

// What belongs to something else is not moved: a folder in the file's
// place, and a file the settings link to.
TEST_F(AJsonSettingsFile, LeavesAFolderOrALinkedFileWhereItIsAndTellsItUnreadable) {
    fs::create_directory(File());
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Trouble().kind, SettingsTrouble::Kind::Unreadable);
    EXPECT_TRUE(fs::is_directory(File()));

    WriteText(folder.Path() / "theirs.json", "not json");
    // Built before the link exists, which works because the path is followed at the load. The
    // link's target is relative, so it is resolved from the folder that holds the link.
    JsonSettingsFile linked(folder.Path() / "link.json");
    fs::create_symlink("theirs.json", folder.Path() / "link.json");
    EXPECT_FALSE(linked.Load());
    EXPECT_EQ(linked.Trouble().kind, SettingsTrouble::Kind::Unreadable);
    EXPECT_EQ(ReadText(folder.Path() / "theirs.json"), "not json");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.json"));
}

TEST_F(AJsonSettingsFile, KeepsForeignMembersAsWrittenAndReplacesOursOnAWrite) {
    WriteText(File(),
              "{\"theme\" : {\"dark\":true,  \"sizes\":[1.50, 2]}, \"MidiOut\": 7,"
              " \"MidiOut\": \"dup\", \"note\": \"caf\\u00e9\"}");
    // There is no Load before these writes. The commit has to read the file itself, or "theme" and
    // "note" would be lost.
    file.Write("MidiOut", std::string("peer:in"));
    file.Write("Config", std::int32_t{-1});
    file.Commit();
    EXPECT_EQ(ReadText(File()),
              "{\n"
              "  \"theme\": {\"dark\":true,  \"sizes\":[1.50, 2]},\n"
              "  \"MidiOut\": \"peer:in\",\n"
              "  \"note\": \"caf\\u00e9\",\n"
              "  \"Config\": -1\n"
              "}\n");
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"KESTRUN.json"}) << "no temporary file left";
}

// A name is a string of bytes that need not be valid UTF-8, yet the file must remain valid JSON.
// The list therefore mixes valid UTF-8 with quotes and a backslash, bytes that form no valid
// character, and control characters. Both halves are checked: the name reads back byte for byte,
// and the stored text parses.
TEST_F(AJsonSettingsFile, RoundTripsNamesWhateverTheirBytes) {
    // The explicit length 4 keeps the zero byte inside the last name; built from the literal
    // alone, the string would end after "a".
    const std::string names[] = {"peer:in", "Caf\xC3\xA9 \"x\\y\"", "Caf\xE9", "\x80\xFF\xED\xA0",
                                 std::string("a\0\nb", 4)};
    for (const std::string& name : names) {
        file.Write("MidiOut", name);
        file.Commit();
        EXPECT_EQ(file.Read("MidiOut"), StoredValue{name});
        const auto text = ReadText(File());
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(ParseJsonObject(*text).has_value()) << *text;
    }
}

// Both levels are checked because a recursive creation could restrict the last folder alone and
// leave "a" with the default permissions, commonly 0755.
TEST_F(AJsonSettingsFile, CreatesMissingFoldersPrivateToTheUser) {
    JsonSettingsFile deep(folder.Path() / "a" / "b" / "KESTRUN.json");
    deep.Write("Config", std::int32_t{2});
    deep.Commit();
    EXPECT_EQ(ReadText(folder.Path() / "a" / "b" / "KESTRUN.json"), "{\n  \"Config\": 2\n}\n");
    EXPECT_EQ(fs::status(folder.Path() / "a").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.Path() / "a" / "b").permissions(), fs::perms::owner_all);
}

// The same keeping aside as at a load, but reached from the commit: no Load has run, so the commit
// must find out by itself that the old text cannot be merged.
TEST_F(AJsonSettingsFile, ReplacesAFileThatIsNotAnObjectAndKeepsItAside) {
    WriteText(File(), "garbage");
    file.Write("MidiIn", std::string("x"));
    file.Commit();
    EXPECT_EQ(ReadText(File()), "{\n  \"MidiIn\": \"x\"\n}\n");
    EXPECT_EQ(ReadText(folder.Path() / "KESTRUN.json.unreadable"), "garbage");
}

TEST_F(AJsonSettingsFile, KeepsThePermissionsOfTheFileItReplaces) {
    WriteText(File(), "{}");
    // This is 0640. A save puts a new file in place by a rename, so the old mode does not carry
    // over by itself and has to be copied to the new file.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    file.Write("Config", std::int32_t{0});
    file.Commit();
    EXPECT_EQ(fs::status(File()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Renaming onto the link's own path would replace the link with a plain file and leave the target
// stale. The save has to resolve the link first and replace the file it leads to, merging that
// file's members.
TEST_F(AJsonSettingsFile, KeepsALinkItWritesThrough) {
    fs::create_directory(folder.Path() / "dotfiles");
    WriteText(folder.Path() / "dotfiles" / "kestrun.json", R"({"x": 1})");
    fs::create_symlink(fs::path("dotfiles") / "kestrun.json", File());
    file.Write("Config", std::int32_t{1});
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadText(folder.Path() / "dotfiles" / "kestrun.json"),
              "{\n  \"x\": 1,\n  \"Config\": 1\n}\n");
}

// The refusal comes from Write, ahead of any commit. MissingValue is refused as well, so it cannot
// be used to remove a member.
TEST_F(AJsonSettingsFile, RefusesToWriteValuesOfOtherTypes) {
    EXPECT_THROW(file.Write("Config", OtherValue{}), SettingsError);
    EXPECT_THROW(file.Write("Config", MissingValue{}), SettingsError);
    EXPECT_FALSE(fs::exists(File()));
}

// An empty path is a valid state meaning there is nowhere to store settings. Load answers false
// without throwing, while Write fails at once instead of leaving the failure to the commit.
TEST_F(AJsonSettingsFile, ReadsNothingAndFailsWritesWithoutAPath) {
    JsonSettingsFile none{fs::path()};
    EXPECT_FALSE(none.Load());
    EXPECT_THROW(none.Write("Config", std::int32_t{1}), SettingsError);
}

// A load looks at the file once: what the file holds later does not reach
// the reads until a commit has written it.
TEST_F(AJsonSettingsFile, ReadsEverythingFromOneLookAtTheFile) {
    WriteText(File(), R"({"MidiOut": "first", "Config": 1})");
    ASSERT_TRUE(file.Load());
    // Changes the file behind the object's back. The two reads below still give "first" and 1, so
    // a caller never sees one member from the old text and another from the new.
    WriteText(File(), R"({"MidiOut": "second", "Config": 2})");
    EXPECT_EQ(file.Read("MidiOut"), StoredValue{std::string("first")});
    EXPECT_EQ(file.Read("Config"), StoredValue{std::int32_t{1}});

    file.Write("MidiIn", std::string("x"));
    file.Commit();
    // The commit merged its single write into the text on disk at that moment, not into the loaded
    // one. An outside change to a member that is not being written therefore survives, and the
    // reads afterwards show the merged result.
    EXPECT_EQ(file.Read("MidiOut"), StoredValue{std::string("second")});
    EXPECT_EQ(file.Read("MidiIn"), StoredValue{std::string("x")});
}

// Whatever is at the path, no more than 1 MiB of it is read: a larger file
// counts as one that cannot be read.
TEST_F(AJsonSettingsFile, ReadsAFileOverOneMebibyteAsNoFile) {
    const std::string head = R"({"Config": 2, "log": ")";
    for (const std::size_t size : {std::size_t{1024 * 1024}, std::size_t{1024 * 1024 + 1}}) {
        SCOPED_TRACE(size);
        // The padding brings the file to the exact size: the head is 22 bytes and the closing
        // quote and brace are 2, so for 1048576 bytes 1048552 letters are added. Both files are
        // valid JSON, which leaves the size as the one reason for the second to be refused.
        WriteText(File(), head + std::string(size - head.size() - 2, 'x') + "\"}");
        ASSERT_EQ(fs::file_size(File()), size);
        // A new object for each size, so that the values loaded from the first file cannot answer
        // for the second.
        JsonSettingsFile fresh(File());
        const bool readable = size <= 1024 * 1024;
        EXPECT_EQ(fresh.Load(), readable);
        EXPECT_EQ(fresh.Read("Config"),
                  readable ? StoredValue{std::int32_t{2}} : StoredValue{MissingValue{}});
    }
}

// The writes of one save wait for the commit, which puts them all in place
// with one rename of one complete file.
TEST_F(AJsonSettingsFile, StoresItsWritesTogetherAtTheCommit) {
    const std::string previous = R"({"MidiOut": "old", "note": 1})";
    WriteText(File(), previous);
    // Starts watching after the first text is written, so that setting up the test does not count
    // as an event.
    FolderEvents events(folder.Path());
    file.Write("MidiOut", std::string("new"));
    file.Write("MidiIn", std::string("in"));
    file.Write("Config", std::int32_t{2});
    EXPECT_EQ(ReadText(File()), previous);
    EXPECT_EQ(file.Read("MidiOut"), StoredValue{std::string("old")})
        << "a write is not stored before the commit";
    // Taking the events here also empties the queue, so the counts further down cover the commit
    // alone.
    EXPECT_EQ(CountEvents(events.Take(), IN_CREATE | IN_MOVED_TO | IN_MODIFY), 0U);

    file.Commit();
    const auto committing = events.Take();
    // Three writes give one rename onto the settings file and one created file, the temporary one.
    // Storing member by member would give three of each and let a reader see a half-finished save.
    EXPECT_EQ(CountEvents(committing, IN_MOVED_TO, "KESTRUN.json"), 1U);
    EXPECT_EQ(CountEvents(committing, IN_CREATE), 1U);
    EXPECT_EQ(ReadText(File()),
              "{\n  \"MidiOut\": \"new\",\n  \"note\": 1,\n  \"MidiIn\": \"in\",\n"
              "  \"Config\": 2\n}\n");
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"KESTRUN.json"});

    // The first commit has used up the pending writes, so this one has none left to store.
    file.Commit();
    EXPECT_EQ(CountEvents(events.Take(), IN_CREATE | IN_MOVED_TO | IN_MODIFY), 0U)
        << "a commit without writes touches nothing";
}

TEST_F(AJsonSettingsFile, CreatesNoFileForACommitWithoutWrites) {
    file.Commit();
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(AJsonSettingsFile, NeverStoresDiscardedWrites) {
    file.Write("Config", std::int32_t{2});
    file.Discard();
    file.Commit();
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // Discard drops what was pending but leaves the object usable: a later write and commit work
    // as usual, and the discarded 2 does not come back.
    file.Write("Config", std::int32_t{1});
    file.Commit();
    EXPECT_EQ(ReadText(File()), "{\n  \"Config\": 1\n}\n");
}

// A file that cannot be read as settings is moved aside whole before the
// new file takes its place, to the first name no earlier copy has; a file
// larger than what is read goes aside just the same.
TEST_F(AJsonSettingsFile, KeepsAnUnreadableFileBesideTheNewOneAndEveryEarlierCopy) {
    const fs::path copy = folder.Path() / "KESTRUN.json.unreadable";
    WriteText(copy, "older copy");
    // Three times the limit for reading, so a copy made from the text that was read would be cut
    // short. Moving the file itself keeps all of it.
    const std::string big = std::string(3 * 1024 * 1024, '{');
    const std::string texts[] = {"{\"theirs\": \"caf\xE9\"}", big};
    for (const std::string& text : texts) {
        WriteText(File(), text);
        file.Write("Config", std::int32_t{2});
        file.Commit();
        EXPECT_EQ(ReadText(File()), "{\n  \"Config\": 2\n}\n");
    }
    EXPECT_EQ(ReadText(copy), "older copy");
    // Compares inside EXPECT_TRUE because EXPECT_EQ would print up to 3 MiB of text on a failure.
    // The plain name is taken by "older copy", so the first text goes to .1 and the second to .2.
    EXPECT_TRUE(ReadText(copy.string() + ".1") == texts[0]) << "the unreadable file was not kept";
    EXPECT_TRUE(ReadText(copy.string() + ".2") == texts[1]) << "the large file was not kept";
    EXPECT_EQ(FolderEntries(),
              (std::set<std::string>{"KESTRUN.json", "KESTRUN.json.unreadable",
                                     "KESTRUN.json.unreadable.1", "KESTRUN.json.unreadable.2"}));
}

// Each start on a broken file keeps it under a name of its own, filling
// the first gap, and says which.
TEST_F(AJsonSettingsFile, KeepsEachBrokenFileAtTheStartUnderANewName) {
    const fs::path copy = folder.Path() / "KESTRUN.json.unreadable";
    WriteText(copy.string() + ".1", "second");
    // With .1 taken beforehand, the first start gets the plain name, the next skips .1 and gets
    // .2, and the last gets .3. The search runs from the lowest name upwards and does not continue
    // from the highest number in use.
    const std::pair<const char*, fs::path> starts[] = {
        {"first", copy}, {"third", copy.string() + ".2"}, {"fourth", copy.string() + ".3"}};
    for (const auto& [text, keptAs] : starts) {
        WriteText(File(), text);
        // A new object stands for a new run of the program, so the free name must be found from
        // the folder and not from memory.
        JsonSettingsFile start(File());
        EXPECT_FALSE(start.Load());
        EXPECT_EQ(start.Trouble(), (SettingsTrouble{SettingsTrouble::Kind::KeptAside,
                                                    File().string(), keptAs.string()}));
        EXPECT_EQ(ReadText(keptAs), text);
    }
    EXPECT_EQ(ReadText(copy.string() + ".1"), "second");
    EXPECT_FALSE(fs::exists(File()));
}

// With every name of a copy taken, the broken file stays where it is, the
// start says so, and a save fails rather than lose it or a copy.
TEST_F(AJsonSettingsFile, LeavesABrokenFileInPlaceWhenEveryNameOfACopyIsTaken) {
    const fs::path copy = folder.Path() / "KESTRUN.json.unreadable";
    WriteText(copy, "copy 0");
    // The limit counts the plain name as well: one copy without a number plus .1 to
    // UnreadableCopiesMax - 1 fill all the names. The folder then holds UnreadableCopiesMax copies
    // and the broken file, hence the + 1 at the end.
    for (std::size_t number = 1; number < UnreadableCopiesMax; ++number) {
        WriteText(copy.string() + "." + std::to_string(number), "copy " + std::to_string(number));
    }
    WriteText(File(), "broken");
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Trouble(),
              (SettingsTrouble{SettingsTrouble::Kind::NoRoomToKeep, File().string(), ""}));
    file.Write("Config", std::int32_t{1});
    EXPECT_THROW(file.Commit(), SettingsError);
    EXPECT_EQ(ReadText(File()), "broken");
    EXPECT_EQ(ReadText(copy), "copy 0");
    const std::string last = std::to_string(UnreadableCopiesMax - 1);
    EXPECT_EQ(ReadText(copy.string() + "." + last), "copy " + last);
    EXPECT_EQ(FolderEntries().size(), UnreadableCopiesMax + 1);
}

// Replacing a file that was read successfully leaves no copy behind, since its members live on in
// the new one.
TEST_F(AJsonSettingsFile, DoesNotCopyAReadableFile) {
    WriteText(File(), R"({"Config": 1})");
    file.Write("Config", std::int32_t{2});
    file.Commit();
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"KESTRUN.json"});
}

// A dangling link, or a chain of links, stays; the file it ends at is
// written, in a folder created for it when needed.
TEST_F(AJsonSettingsFile, KeepsADanglingChainOfLinksItWritesThrough) {
    const fs::path target = folder.Path() / "dotfiles" / "kestrun.json";
    // KESTRUN.json leads to middle.json by a relative link, and that leads by an absolute one to a
    // file whose folder does not exist yet. Resolving a single step would replace middle.json,
    // which the checks below rule out.
    fs::create_symlink("middle.json", File());
    fs::create_symlink(target, folder.Path() / "middle.json");
    file.Write("Config", std::int32_t{2});
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "middle.json"));
    EXPECT_EQ(ReadText(target), "{\n  \"Config\": 2\n}\n");
    EXPECT_EQ(file.Read("Config"), StoredValue{std::int32_t{2}});
}

// The temporary files of a save through a link are made beside the target,
// and that is where stale ones of an earlier run are removed; nothing else
// in the target's folder is touched, whatever its name.
TEST_F(AJsonSettingsFile, RemovesOnlyOurStaleTemporaryFilesBesideALinksTarget) {
    const fs::path dotfiles = folder.Path() / "dotfiles";
    fs::create_directory(dotfiles);
    fs::create_symlink(fs::path("dotfiles") / "kestrun.json", File());
    // The stale name is a dot, the target's file name, ".kestrune-save-" and six characters.
    // Removal has to match all of that, as the neighbours below come close to it.
    const fs::path stale = dotfiles / ".kestrun.json.kestrune-save-Xy12Zq";
    // Three names lack the marker. The last has it but is named after the link and lies beside the
    // link, not beside the target, so it is not looked for there.
    const fs::path others[] = {dotfiles / ".kestrun.json.Xy12Zq", dotfiles / ".app.json.Xy12Ab",
                               dotfiles / ".kestrun.json.backup",
                               folder.Path() / ".KESTRUN.json.kestrune-save-Xy12Zq"};
    WriteText(stale, "{");
    SetChangedSecondsAgo(stale, 3600);
    for (const fs::path& other : others) {
        WriteText(other, "theirs");
        // They are made as old as the stale file, so that their age cannot be what spares them:
        // the name and the folder must tell them apart.
        SetChangedSecondsAgo(other, 3600);
    }
    file.Write("Config", std::int32_t{2});
    file.Commit();
    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& other : others) {
        EXPECT_EQ(ReadText(other), "theirs") << other;
    }
}

// A link may lead to a file of another program. One that holds no settings
// is neither replaced nor moved aside: the save fails and leaves it.
TEST_F(AJsonSettingsFile, LeavesALinkToAFileWithoutSettingsAlone) {
    const fs::path dotfiles = folder.Path() / "dotfiles";
    fs::create_directory(dotfiles);
    const fs::path target = dotfiles / "notes.txt";
    fs::create_symlink(target, File());
    // One text is small and not JSON, the other is larger than what is read; both must end in the
    // same refusal.
    for (const std::string& text : {std::string("my notes"), std::string(3 * 1024 * 1024, '{')}) {
        WriteText(target, text);
        file.Write("Config", std::int32_t{2});
        EXPECT_THROW(file.Commit(), SettingsError);
        EXPECT_TRUE(ReadText(target) == text);
        // Counts one entry, the target itself: neither a temporary file nor a copy was left in the
        // other program's folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()), 1);
    }
}

// A save of the values the file holds already writes nothing, so it
// succeeds even where nothing can be written.
TEST_F(AJsonSettingsFile, WritesNothingForACommitOfTheValuesItHolds) {
    const std::string previous = R"({"MidiOut": "peer:in", "x": [1], "Config": 1})";
    WriteText(File(), previous);
    // Must come after the file is written, as it takes away the right to write into the folder.
    // Holds() is false where the process can write there regardless, and the test would then prove
    // nothing.
    ReadOnlyFolder readOnly(folder.Path());
    if (!readOnly.Holds()) {
        GTEST_SKIP() << "this process writes into read-only folders and cannot run as another user";
    }
    file.Write("MidiOut", std::string("peer:in"));
    file.Write("Config", std::int32_t{1});
    EXPECT_NO_THROW(file.Commit());
    // The text keeps its one-line layout. A save that compared whole texts instead of values would
    // have found its own layout different and tried to write.
    EXPECT_EQ(ReadText(File()), previous);
}

// Root saving through a link into another user's file leaves it that
// user's, with its permissions.
TEST_F(AJsonSettingsFile, KeepsTheOwnerOfTheFileItReplaces) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give the file to another user";
    }
    const fs::path target = folder.Path() / "theirs.json";
    WriteText(target, R"({"x": 1})");
    // A file newly made by root would belong to root, so the save must hand the replacement to the
    // old owner and group before the user can go on using it.
    ASSERT_EQ(::chown(target.c_str(), OtherUser, OtherUser), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_symlink(target, File());
    file.Write("Config", std::int32_t{1});
    file.Commit();
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, OtherUser);
    EXPECT_EQ(st.st_gid, OtherUser);
    // The mask removes the bits for the file type and keeps the permissions together with the
    // set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600U);
    EXPECT_EQ(ReadText(target), "{\n  \"x\": 1,\n  \"Config\": 1\n}\n");
}

// A user who may write into the folder of another user's file still does
// not take that file over: the save fails and the file stays theirs.
TEST_F(AJsonSettingsFile, DoesNotTakeOverAFileOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "the test needs root to give files to two users";
    }
    const fs::path shared = folder.Path() / "shared";
    fs::create_directory(shared);
    // The other user needs search permission on the outer folder to reach the link and the shared
    // folder at all; without it the commit would fail for the wrong reason.
    fs::permissions(folder.Path(), fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    // With full rights on this folder and read and write rights on the file, creating a temporary
    // file and renaming it would succeed. The refusal must therefore come from the save noticing
    // who owns the file.
    fs::permissions(shared, fs::perms::all);
    const fs::path target = shared / "theirs.json";
    const std::string previous = R"({"x": 1})";
    WriteText(target, previous);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read |
                                fs::perms::others_write);
    fs::create_symlink(target, File());
    file.Write("Config", std::int32_t{1});
    // Changes the effective user alone, so the process can return to root below. The check in
    // between is an EXPECT, which does not leave the test, so the switch back is reached even when
    // the commit wrongly succeeds.
    ASSERT_EQ(::seteuid(ReadOnlyFolder::Nobody), 0);
    EXPECT_THROW(file.Commit(), SettingsError);
    ASSERT_EQ(::seteuid(0), 0);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0U);
    EXPECT_EQ(ReadText(target), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

// Ways a save can fail. Each leaves the previous file byte for byte and no
// temporary file behind.
class AFailingCommit : public AJsonSettingsFile {
  protected:
    // The uneven spacing is deliberate in effect: a rewrite in the normal layout would change
    // these bytes, even if it kept the same members.
    const std::string previous = "{ \"MidiOut\": \"old\",\n \"keep\": [1, 2] }";

    // Expects `previous` on disk already and the cause of the failure set up by the caller. The
    // error must name the settings file so that the operator can tell which one was not saved, and
    // the folder must hold that file alone.
    void ExpectFailedSaveLeavesTheFile() {
        try {
            file.Write("MidiOut", std::string("a new name, longer than the limit"));
            file.Commit();
            ADD_FAILURE() << "the save did not fail";
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadText(File()), previous);
        EXPECT_EQ(FolderEntries(), std::set<std::string>{"KESTRUN.json"});
    }
};

TEST_F(AFailingCommit, StoresNoneOfItsWritesOnAFullDisk) {
    WriteText(File(), previous);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Limits files this process writes to 16 bytes, which the new name alone exceeds. The old file
    // is written before the limit applies. Lowering the soft limit alone allows it to be raised
    // again afterwards.
    small.rlim_cur = 16;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, much as on a full disk, and so it has to be
    // ignored before the limit is set.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectFailedSaveLeavesTheFile();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    // With the limit lifted this commit could succeed, so an unchanged file shows that the failed
    // one dropped its pending writes.
    file.Commit();
    EXPECT_EQ(ReadText(File()), previous) << "the writes of the failed commit were stored later";
}

TEST_F(AFailingCommit, LeavesAFolderInTheFilesPlaceAsItWas) {
    // A save that cannot read the old members must not drop them.
    const fs::path inner = folder.Path() / "inner";
    fs::create_directory(inner);
    JsonSettingsFile onFolder(inner);
    onFolder.Write("Config", std::int32_t{1});
    EXPECT_THROW(onFolder.Commit(), SettingsError);
    EXPECT_TRUE(fs::is_directory(inner));
    EXPECT_TRUE(fs::is_empty(inner));
}

// "plain" is a file where a folder is needed, so creating "sub" below it fails. The save must
// report that and not clear the way by replacing the file.
TEST_F(AFailingCommit, LeavesAFileInTheFoldersPlaceAsItWas) {
    WriteText(folder.Path() / "plain", "x");
    JsonSettingsFile below(folder.Path() / "plain" / "sub" / "KESTRUN.json");
    below.Write("Config", std::int32_t{1});
    EXPECT_THROW(below.Commit(), SettingsError);
    EXPECT_EQ(ReadText(folder.Path() / "plain"), "x");
}

// A folder under a copy's name is passed over as a copy is.
TEST_F(AJsonSettingsFile, PassesOverAFolderUnderACopysName) {
    const std::string garbage = "{\"MidiOut\": ";
    WriteText(File(), garbage);
    // Looking for regular files alone would take this name for free, and the rename onto a folder
    // would then fail. The search has to skip whatever exists there, so the broken file goes to
    // .1.
    fs::create_directory(folder.Path() / "KESTRUN.json.unreadable");
    WriteText(folder.Path() / "KESTRUN.json.unreadable" / "inside", "x");
    file.Write("MidiOut", std::string("new"));
    file.Commit();
    EXPECT_EQ(ReadText(File()), "{\n  \"MidiOut\": \"new\"\n}\n");
    EXPECT_EQ(ReadText(folder.Path() / "KESTRUN.json.unreadable.1"), garbage);
    EXPECT_EQ(ReadText(folder.Path() / "KESTRUN.json.unreadable" / "inside"), "x");
}

TEST_F(AFailingCommit, LeavesLinksInALoopAsTheyWere) {
    // Each link names the other, so following them never reaches a file. The load answers false
    // and the commit must fail instead of breaking the loop by replacing one of the links.
    fs::create_symlink("loop.json", File());
    fs::create_symlink("KESTRUN.json", folder.Path() / "loop.json");
    EXPECT_FALSE(file.Load());
    file.Write("Config", std::int32_t{1});
    EXPECT_THROW(file.Commit(), SettingsError);
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "loop.json"));
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"KESTRUN.json", "loop.json"}));
}

// An empty `xdg` or `home` stands for a variable that is unset or empty, and an empty `path` means
// that no place for the settings was found.
struct PathCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* path;
};

class SettingsPathChoice : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathChoice, UsesTheUsersConfigurationFolder) {
    EXPECT_EQ(SettingsPathFrom(GetParam().xdg, GetParam().home), fs::path(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsPathChoice,
    ::testing::Values(PathCase{"Xdg", "/x/conf", "/home/u", "/x/conf/KESTRUN.json"},
                      PathCase{"XdgUnsetOrEmpty", "", "/home/u", "/home/u/.config/KESTRUN.json"},
                      PathCase{"XdgRelative", "conf", "/home/u", "/home/u/.config/KESTRUN.json"},
                      PathCase{"XdgWithoutHome", "/x", "", "/x/KESTRUN.json"},
                      PathCase{"Nothing", "", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(DefaultSettingsPath, ReadsTheEnvironment) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv calls below may invalidate the text `xdg` points to. Afterwards
    // the pointer is compared with null and no longer read.
    const std::string savedXdg = xdg != nullptr ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/kestrune-conf", 1);
    EXPECT_EQ(DefaultSettingsPath(), fs::path("/tmp/kestrune-conf/KESTRUN.json"));
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // The home folder differs between machines, so the last two parts of the path are checked and
    // not the whole.
    EXPECT_EQ(DefaultSettingsPath().filename(), "KESTRUN.json");
    EXPECT_EQ(DefaultSettingsPath().parent_path().filename(), ".config");
    // Unset and empty are restored as different states, because the environment is shared with the
    // tests that run later in this process.
    if (xdg != nullptr) {
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
