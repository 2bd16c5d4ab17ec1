// SPDX-License-Identifier: GPL-3.0-or-later
// The settings are saved shortly after a change: the changes of one delay
// go out in one save, a failed save is told and not thrown, and the next
// change or the end tries again.
#include "settings/SaveScheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ManualClock.h"
#include "support/MemorySettingsFile.h"
#include "support/RecordingErrorSink.h"

namespace {

// One integer member, "Tape", that counts its saves.
class TapeMember : public SettingsMembers {
  public:
    void Set(std::int32_t value) {
        value_ = value;
        Changed();
    }
    void Restore(SettingsFile& file) override {
        Set(file.ReadAs<std::int32_t>("Tape").value_or(0));
    }
    void Save(SettingsFile& file) override {
        ++saves;
        if (file.ReadAs<std::int32_t>("Tape") != value_) {
            file.Write("Tape", value_);
        }
    }
    int saves = 0;

  private:
    std::int32_t value_ = 0;
};

class TheSaveScheduler : public ::testing::Test {
  protected:
    TheSaveScheduler() {
        guard.SetErrorSink(&errors);
        file.values = MemorySettingsFile::Values{{"Tape", 1}};
        saved.Keep(tape);
        saved.OnChange = [this] { scheduler.Changed(); };
        scheduler.OnSaved = [this](const std::string& failure) { told.push_back(failure); };
        saved.Restore();
    }

    StoredValue Stored() { return file.Read("Tape"); }

    RecordingErrorSink errors;
    HandlerGuard guard;
    ManualClock clock;
    MemorySettingsFile file;
    TapeMember tape;
    SavedSettings saved{file};
    SaveScheduler scheduler{saved, clock, guard};
    std::vector<std::string> told;
};

TEST_F(TheSaveScheduler, SavesNothingForTheRestore) {
    clock.Advance(10 * SaveScheduler::SaveDelay);
    EXPECT_EQ(tape.saves, 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(TheSaveScheduler, GathersTheChangesOfOneDelayIntoOneSave) {
    tape.Set(2);
    clock.Advance(SaveScheduler::SaveDelay - 200);
    tape.Set(3);
    clock.Advance(199);
    EXPECT_EQ(Stored(), StoredValue{1}) << "saved before the delay from the first change";
    EXPECT_EQ(tape.saves, 0);

    clock.Advance(1);
    EXPECT_EQ(Stored(), StoredValue{3});
    EXPECT_EQ(tape.saves, 1);
    EXPECT_EQ(told, std::vector<std::string>{""});

    // Without a change, no more saves; a later change starts a new delay.
    clock.Advance(10 * SaveScheduler::SaveDelay);
    EXPECT_EQ(tape.saves, 1);
    tape.Set(4);
    clock.Advance(SaveScheduler::SaveDelay);
    EXPECT_EQ(Stored(), StoredValue{4});
    EXPECT_EQ(tape.saves, 2);
}

TEST_F(TheSaveScheduler, TellsAFailedSaveWithoutABoxAndTriesAgainAtTheNextChange) {
    file.failCommits = true;
    tape.Set(2);
    clock.Advance(SaveScheduler::SaveDelay);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("Failed to commit"), std::string::npos) << told[0];
    EXPECT_TRUE(errors.boxes.empty());
    EXPECT_EQ(Stored(), StoredValue{1});

    // The failure does not repeat by itself.
    file.failCommits = false;
    clock.Advance(10 * SaveScheduler::SaveDelay);
    EXPECT_EQ(told.size(), 1U);
    EXPECT_EQ(Stored(), StoredValue{1});

    // The next change saves what the failed save lost, and tells it saved.
    tape.Set(2);
    clock.Advance(SaveScheduler::SaveDelay);
    EXPECT_EQ(Stored(), StoredValue{2});
    EXPECT_EQ(told, (std::vector<std::string>{told[0], ""}));
}

TEST_F(TheSaveScheduler, SavesAtOnceAtTheEndInPlaceOfTheWaitingSaveAndThrowsItsFailure) {
    tape.Set(2);
    scheduler.SaveNow();
    EXPECT_EQ(Stored(), StoredValue{2});
    clock.Advance(10 * SaveScheduler::SaveDelay);
    EXPECT_EQ(tape.saves, 1);
    EXPECT_TRUE(told.empty()) << "the end's save is told by its caller";

    tape.Set(3);
    file.failCommits = true;
    EXPECT_THROW(scheduler.SaveNow(), SettingsError);
    EXPECT_EQ(Stored(), StoredValue{2});
}

}  // namespace
