// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/windows/WinMmOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both run from 0xF0 to 0xF7, so the output sends them through a prepared header and not as short
// messages.
const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7};
const Bytes Stop = {0xF0, 0x7F, 0x7F, 0x06, 0x01, 0xF7};

constexpr unsigned NoError = 0;
constexpr unsigned Refused = 11;       // MMSYSERR_INVALPARAM
constexpr unsigned StillPlaying = 65;  // MIDIERR_STILLPLAYING
// The pauses the output waits for a header before it gives up. It must exceed the three pauses
// that a header takes at the default playSteps, or ordinary sends would fail.
constexpr int WaitSteps = 5;

class FakeDriver;

// A header as WinMM sees it: the flags the driver keeps in it, and a note
// to the driver when the program frees it.
struct FakeHeader {
    // Declared because the deleted copy constructor would otherwise leave the type without a
    // default one.
    FakeHeader() = default;
    // The driver knows a header by its address. A copy would be unknown to its queue and would
    // report the same id as freed a second time.
    FakeHeader(const FakeHeader&) = delete;
    FakeHeader& operator=(const FakeHeader&) = delete;
    ~FakeHeader();

    // Null until Fill, so a header that was never filled is freed without a report.
    FakeDriver* driver = nullptr;
    int id = 0;
    // Points into the program's own buffer, which must stay valid until the driver has read it.
    const char* data = nullptr;
    std::uint32_t size = 0;
    // Set by Prepare and cleared only by a successful Unprepare. Being played out does not clear
    // it, so a header can be done and still not be ready to free.
    bool prepared = false;
    // True from an accepted Send until Finish; the driver owns the header for that time.
    bool queued = false;
    bool done = false;
};

// The driver behind the fake WinMM calls, with the answers each call gives.
// Like WinMM, it keeps a queued header until it has played it out (after
// playSteps pauses, or on a reset when resetHandsBack), refuses to unprepare
// a header it still has, and writes into the header when it is done.
class FakeDriver {
  public:
    ~FakeDriver() {
        // A driver that plays out late writes into every header it still has.
        for (FakeHeader* header : queued_) {
            // This touches the header's memory, so a header freed while still queued is written to
            // after its end, which a memory checker can report.
            header->done = true;
        }
    }

    void Fill(FakeHeader& header, char* data, std::uint32_t size) {
        header.driver = this;
        // Ids count up from 1 in the order of filling, which lets the expected logs name headers
        // as "prepare 1" or "send 2".
        header.id = ++lastId_;
        header.data = data;
        header.size = size;
        live_.insert(header.id);
    }

    unsigned Prepare(FakeHeader& header) {
        // Logged before the answer is chosen, so that refused calls show in the log too.
        Note("prepare", header);
        if (prepareResult != NoError) {
            return prepareResult;
        }
        header.prepared = true;
        return NoError;
    }

    unsigned Send(FakeHeader& header) {
        Note("send", header);
        if (!header.prepared) {
            // Recorded and not refused: the send goes on, and the test finds the misuse in the
            // list of faults.
            faults.push_back("sent an unprepared header");
        }
        if (sendResult != NoError) {
            return sendResult;
        }
        // The bytes are copied now, so the record stays valid after the buffer is freed. A refused
        // message never gets here.
        sent.emplace_back(header.data, header.data + header.size);
        header.queued = true;
        header.done = false;
        queued_.insert(&header);
        stepsLeft_[&header] = playSteps;
        return NoError;
    }

    unsigned Unprepare(FakeHeader& header) {
        Note("unprepare", header);
        // Checked first, so an attempt on a queued header does not use up one of the planned
        // failures.
        if (header.queued) {
            return StillPlaying;
        }
        // Counts down, so a later attempt on the same header succeeds; a fixed answer could not
        // show a retry.
        if (unprepareFailures > 0) {
            --unprepareFailures;
            return Refused;
        }
        header.prepared = false;
        return NoError;
    }

    unsigned ShortMessage(std::uint32_t packed) {
        shortMessages.push_back(packed);
        log.push_back("short");
        return shortResult;
    }

    unsigned Reset() {
        log.push_back("reset");
        if (resetHandsBack) {
            // Walks a copy, because Finish erases from the set and would invalidate the iterator
            // in use.
            for (FakeHeader* header : std::set<FakeHeader*>(queued_)) {
                Finish(*header);
            }
        }
        return NoError;
    }

    unsigned Close() {
        log.push_back("close");
        // A device with queued headers refuses to close, and closed then stays false although the
        // call is in the log.
        if (!queued_.empty()) {
            return StillPlaying;
        }
        closed = true;
        return NoError;
    }

    void Pause() {
        log.push_back("pause");
        for (FakeHeader* header : std::set<FakeHeader*>(queued_)) {
            int& left = stepsLeft_[header];
            // Finishes on the pause that finds the count at 0. With playSteps 2 the first pause
            // leaves 1, the second leaves 0 and the third finishes, hence Pauses(3) in the logs. A
            // start value of -1 fails the first test and is never counted, so such a header waits
            // for a reset.
            if (left >= 0 && left-- == 0) {
                Finish(*header);
            }
        }
    }

    // Called from the header's destructor, while its fields can still be read. Freeing a prepared
    // header and freeing a queued one are separate faults, and one header can cause both.
    void Freed(FakeHeader& header) {
        if (header.prepared) {
            faults.push_back("freed header " + std::to_string(header.id) + " while prepared");
        }
        if (queued_.count(&header) != 0) {
            faults.push_back("freed header " + std::to_string(header.id) + " while queued");
        }
        live_.erase(header.id);
    }

    // Headers the program has made and not freed.
    const std::set<int>& Live() const { return live_; }

    // Answers of the calls.
    unsigned prepareResult = NoError;
    unsigned sendResult = NoError;
    unsigned shortResult = NoError;
    // A number of refusals to give before Unprepare works again, unlike the results above, which
    // stay until a test changes them.
    int unprepareFailures = 0;
    int playSteps = 2;  // pauses until a queued header is done; -1: never
    bool resetHandsBack = true;

    // What the program did.
    std::vector<std::string> log;
    std::vector<Bytes> sent;
    std::vector<std::uint32_t> shortMessages;
    // Misuse seen by the driver: a header sent unprepared, or freed too early. Tests expect it to
    // be empty at their end.
    std::vector<std::string> faults;
    bool closed = false;

  private:
    void Note(const char* call, const FakeHeader& header) {
        log.push_back(std::string(call) + " " + std::to_string(header.id));
    }
    // Hands the header back to the program: after this it may be unprepared, but it stays prepared
    // until that is done.
    void Finish(FakeHeader& header) {
        header.queued = false;
        header.done = true;
        queued_.erase(&header);
    }

    int lastId_ = 0;
    std::set<int> live_;
    std::set<FakeHeader*> queued_;
    std::map<FakeHeader*, int> stepsLeft_;
};

// Defined here because it calls into FakeDriver, which must be complete by now.
FakeHeader::~FakeHeader() {
    if (driver != nullptr) {
        driver->Freed(*this);
    }
}

// The WinMM calls on one open device, handed to the output, which owns them.
class FakeCalls {
  public:
    using Header = FakeHeader;
    // The output owns this object and destroys it, so the driver is only borrowed. That lets a
    // test read the log after the output is gone.
    explicit FakeCalls(FakeDriver& driver) : driver_(driver) {}

    void Fill(Header& header, char* data, std::uint32_t size) { driver_.Fill(header, data, size); }
    bool Done(const Header& header) const { return header.done; }
    unsigned Prepare(Header& header) { return driver_.Prepare(header); }
    unsigned Send(Header& header) { return driver_.Send(header); }
    unsigned Unprepare(Header& header) { return driver_.Unprepare(header); }
    unsigned ShortMessage(std::uint32_t packed) { return driver_.ShortMessage(packed); }
    unsigned Reset() { return driver_.Reset(); }
    unsigned Close() { return driver_.Close(); }
    void Pause() { driver_.Pause(); }
    // Gives the code a fixed text, so a test can look for "WinMM error 11" and know that the
    // driver's own answer reached the message.
    std::string ErrorText(unsigned code) { return "WinMM error " + std::to_string(code); }

  private:
    FakeDriver& driver_;
};

using Output = WinMmOutput<FakeCalls>;

using CallLog = std::vector<std::string>;

CallLog Pauses(int count) {
    // Round brackets are needed: they ask for count copies of the text, where braces would be read
    // as a list of elements.
    return CallLog(static_cast<std::size_t>(count), "pause");
}

// Lets an expected log mix single calls with runs of pauses, kept in the order given.
CallLog Joined(std::initializer_list<CallLog> parts) {
    CallLog all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class TheWinMmOutput : public ::testing::Test {
  protected:
    // Declared first: the driver outlives the output, as a real one would.
    FakeDriver driver;
    // Held in an optional so that a test can destroy the output with reset() and then check what
    // closing did to the driver.
    std::optional<Output> output{std::in_place, std::make_unique<FakeCalls>(driver), WaitSteps};

    void Send(const Bytes& bytes) { output->Send(bytes.data(), bytes.size()); }
    // The error text of a send that must fail.
    std::string Failure(const Bytes& bytes) {
        // Only a std::runtime_error counts as the expected failure; another type of exception
        // passes through and fails the test.
        try {
            Send(bytes);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        ADD_FAILURE() << "the send did not fail";
        return {};
    }
};

TEST_F(TheWinMmOutput, SendsSystemExclusiveWholeAndFreesItsHeaderOnlyOnceUnprepared) {
    driver.playSteps = 2;
    Send(Play);
    EXPECT_EQ(driver.sent, std::vector<Bytes>{Play});
    // Three pauses for playSteps 2, as the header is finished by the pause that finds the count at
    // 0. Unprepare comes only after that, so the driver is never asked for a header it still has.
    EXPECT_EQ(driver.log, Joined({{"prepare 1", "send 1"}, Pauses(3), {"unprepare 1"}}));
    // The header is freed before Send returns, not kept until the next message or the close.
    EXPECT_TRUE(driver.Live().empty());
    Send(Stop);
    EXPECT_EQ(driver.sent, (std::vector<Bytes>{Play, Stop}));
    output.reset();
    EXPECT_TRUE(driver.closed);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(driver.faults.empty()) << driver.faults.front();
}

// The first five values after the name set the driver's answers; the last three are what must
// follow from them.
struct FailureCase {
    const char* name;
    unsigned prepareResult;
    unsigned sendResult;
    int unprepareFailures;
    int playSteps;
    bool resetHandsBack;
    std::vector<std::string> log;
    const char* error;
    bool headerKept;  // the driver may still have it: it must not be freed
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class TheWinMmOutputOnAFailingCall : public TheWinMmOutput,
                                     public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TheWinMmOutputOnAFailingCall, FailsAndFreesNothingTheDriverMayStillHold) {
    const FailureCase& c = GetParam();
    driver.prepareResult = c.prepareResult;
    driver.sendResult = c.sendResult;
    driver.unprepareFailures = c.unprepareFailures;
    driver.playSteps = c.playSteps;
    driver.resetHandsBack = c.resetHandsBack;

    // The error must name the first thing that went wrong: when both send and unprepare are
    // refused, the text is about the send.
    EXPECT_NE(Failure(Play).find(c.error), std::string::npos);
    // The log also proves where the output stops. A header that is not done gets five pauses, then
    // a reset; if that does not bring it back, five more pauses follow and no unprepare is tried.
    EXPECT_EQ(driver.log, c.log);
    // The sole header has id 1. It must be gone when the driver let go of it and alive when
    // unpreparing was refused or it is still queued.
    EXPECT_EQ(driver.Live(), c.headerKept ? std::set<int>{1} : std::set<int>{});
    EXPECT_TRUE(driver.faults.empty()) << driver.faults.front();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EachCall, TheWinMmOutputOnAFailingCall, ::testing::Values(
    //          name                       prepare  send     unprepare  play  reset
    //                                     answer   answer   failures   steps hands back
    FailureCase{"PrepareRefused",          Refused, NoError, 0,          2,   true,
                {"prepare 1"},
                "cannot prepare the message for the MIDI device: WinMM error 11", false},
    FailureCase{"SendRefused",             NoError, Refused, 0,          2,   true,
                {"prepare 1", "send 1", "unprepare 1"},
                "the MIDI device refused the message: WinMM error 11", false},
    FailureCase{"SendAndUnprepareRefused", NoError, Refused, 1,          2,   true,
                {"prepare 1", "send 1", "unprepare 1"},
                "the MIDI device refused the message", true},
    FailureCase{"NeverDoneUntilReset",     NoError, NoError, 0,         -1,   true,
                Joined({{"prepare 1", "send 1"}, Pauses(WaitSteps), {"reset", "unprepare 1"}}),
                "did not play the message out", false},
    FailureCase{"NeverDoneEvenAfterReset", NoError, NoError, 0,         -1,   false,
                Joined({{"prepare 1", "send 1"}, Pauses(WaitSteps), {"reset"}, Pauses(WaitSteps)}),
                "did not play the message out", true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(TheWinMmOutput, FreesAHeaderThatCouldNotBeUnpreparedBeforeTheNextMessage) {
    driver.unprepareFailures = 1;
    Send(Play);  // played out: the send succeeds though the header stays prepared
    EXPECT_EQ(driver.Live(), std::set<int>{1});
    driver.log.clear();
    // The retry comes first: header 1 is unprepared and freed before header 2 is prepared, so
    // leftover headers do not pile up over many sends.
    Send(Stop);
    EXPECT_EQ(driver.log,
              Joined({{"unprepare 1", "prepare 2", "send 2"}, Pauses(3), {"unprepare 2"}}));
    EXPECT_TRUE(driver.Live().empty());
    EXPECT_EQ(driver.sent, (std::vector<Bytes>{Play, Stop}));
    EXPECT_TRUE(driver.faults.empty()) << driver.faults.front();
}

TEST_F(TheWinMmOutput, SendsNothingMoreWhileTheDriverKeepsAHeaderAndAbandonsItAtClose) {
    driver.playSteps = -1;
    driver.resetHandsBack = false;
    // Leaves header 1 queued in the driver, even after the reset that the failed send made.
    Failure(Play);
    driver.log.clear();
    EXPECT_NE(Failure(Stop).find("still holds an earlier message"), std::string::npos);
    // One attempt to get the header back, with no pause and no new header: a stuck device fails at
    // once and does not wait again for every message.
    EXPECT_EQ(driver.log, std::vector<std::string>{"unprepare 1"});
    EXPECT_EQ(driver.sent, std::vector<Bytes>{Play});

    driver.log.clear();
    output.reset();
    // Closing resets the device, tries the header, waits the full five pauses and tries once more.
    // The wait is bounded, so destroying the output ends even if the driver never answers.
    EXPECT_EQ(driver.log,
              Joined({{"reset", "unprepare 1"}, Pauses(WaitSteps), {"unprepare 1", "close"}}));
    // Still the driver's: kept alive for it, never freed.
    EXPECT_EQ(driver.Live(), std::set<int>{1});
    EXPECT_TRUE(driver.faults.empty()) << driver.faults.front();
}

TEST_F(TheWinMmOutput, UnpreparesAndFreesAHeaderHandedBackAtClosing) {
    driver.playSteps = -1;
    driver.resetHandsBack = false;
    Failure(Play);
    // The driver now gives the header back on the reset at closing, so the first unprepare
    // succeeds and the log shows no pauses before the close.
    driver.resetHandsBack = true;
    driver.log.clear();
    output.reset();
    EXPECT_EQ(driver.log, (std::vector<std::string>{"reset", "unprepare 1", "close"}));
    EXPECT_TRUE(driver.Live().empty());
    EXPECT_TRUE(driver.closed);
    EXPECT_TRUE(driver.faults.empty()) << driver.faults.front();
}

TEST_F(TheWinMmOutput, SendsOtherMessagesAsShortMessagesWithTheStatusInTheLowByte) {
    Send({0x90, 0x3C, 0x7F});
    Send({0xC0, 0x05});
    Send({0xFA});
    // The first byte goes lowest and each later one eight bits higher: 0x90, 0x3C, 0x7F become
    // 0x7F3C90. Shorter messages leave the upper bytes zero, so 0xC0, 0x05 become 0x05C0.
    EXPECT_EQ(driver.shortMessages, (std::vector<std::uint32_t>{0x7F3C90, 0x05C0, 0xFA}));
    // Short messages travel by value, so no header is made for them.
    EXPECT_TRUE(driver.Live().empty());

    driver.shortResult = Refused;
    EXPECT_NE(Failure({0xFC}).find("WinMM error 11"), std::string::npos);
}

TEST_F(TheWinMmOutput, RefusesMessagesNoBufferCanCarryBeforeTheDriverSeesThem) {
    // One byte over the limit, and framed by 0xF0 and 0xF7 so that its length is the only reason
    // to refuse it.
    Bytes tooLong(Output::MaxLongMessage + 1, 0x00);
    tooLong.front() = 0xF0;
    tooLong.back() = 0xF7;
    Failure(tooLong);
    // Four bytes without a leading 0xF0: not system exclusive, and one more than a short message
    // carries.
    Failure({0x90, 0x3C, 0x7F, 0x00});
    // An empty message is no failure; it is passed over without a call to the driver.
    Send({});
    EXPECT_TRUE(driver.log.empty());
}

}  // namespace
