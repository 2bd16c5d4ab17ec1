// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote in the window: off until the operator turns it on, kept in
// the settings file, shown in a part of the status bar of its own with its
// code;
// each command of a page does what the window's own control does, and the
// pages get the window's state whenever it changes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/JsonText.h"
#include "support/MmcBytes.h"
#include "support/WindowFixture.h"

namespace {

class TheWebRemote : public WindowFixture {
  protected:
    void SetUp() override { StartWithOutput(); }

    void Choose(const std::string& text) {
        for (const Control::MenuCommand& command :
             controller->controls.commands.remote.ContextMenu) {
            if (command.text == text) {
                command.run();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << text;
    }
    // The saved output opens again.
    void Restart() {
        Stop();
        Start();
        ASSERT_TRUE(controller->output.IsOpen());
    }
    const std::string& Shown() const { return controller->controls.webLink.Text(); }
    // On when off, off when on, as the window's check box does.
    void Toggle() {
        controller->web.Choose(controller->web.Status().state == WebStatus::State::Off,
                               controller->web.Address());
    }
};

TEST_F(TheWebRemote, IsOffUntilTurnedOnAndStaysOnForTheNextRun) {
    EXPECT_FALSE(web.listening);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(controller->controls.links.Text().find("Web"), std::string::npos);

    Toggle();
    ASSERT_TRUE(web.listening);
    EXPECT_EQ(*web.listening, (WebAddress{"127.0.0.1", WebAddress::DefaultPort}));
    EXPECT_EQ(Shown(), "Web: 123456");
    EXPECT_NE(controller->controls.webLink.ToolTip.find("http://127.0.0.1:8760/"),
              std::string::npos)
        << controller->controls.webLink.ToolTip;
    web.OnCode("654321");
    EXPECT_EQ(Shown(), "Web: 654321");
    EXPECT_EQ(controller->controls.links.Text().find("Web"), std::string::npos);

    Restart();
    EXPECT_TRUE(web.listening);
    Choose("Revoke Web Pairings");
    EXPECT_EQ(web.revoked, 1);
    Toggle();
    EXPECT_FALSE(web.listening);
    EXPECT_EQ(Shown(), "");
    Restart();
    EXPECT_FALSE(web.listening);
}

// REMOTE's menu and the status bar's part open the window, which chooses
// the address; the choice is kept in the members an earlier version wrote,
// over a choice of the command line, and a new address while on listens
// there instead.
TEST_F(TheWebRemote, OpensItsWindowAndKeepsTheAddressChosenThere) {
    int opened = 0;
    controller->OpenWebRemoteWindow = [&] { ++opened; };
    Choose("Web Remote\u2026");
    controller->controls.webLink.OnClick();
    EXPECT_EQ(opened, 2);

    controller->web.Choose(true, {"192.168.1.20", 9000});
    EXPECT_EQ(web.listening, (WebAddress{"192.168.1.20", 9000}));
    EXPECT_EQ(Shown(), "Web: 123456");
    controller->web.Choose(true, {"fd00::20", 9000});
    EXPECT_EQ(web.listening, (WebAddress{"fd00::20", 9000}));
    Stop();
    EXPECT_EQ(settings.values->at("WebRemote"), StoredValue(std::int32_t{1}));
    EXPECT_EQ(settings.values->at("WebRemoteAddress"), StoredValue(std::string("[fd00::20]:9000")));
    Start();
    EXPECT_EQ(web.listening, (WebAddress{"fd00::20", 9000}));
    EXPECT_EQ(controller->web.Address(), (WebAddress{"fd00::20", 9000}));

    // A choice in the window ends the command line's for this run.
    Stop();
    controller = std::make_unique<WindowController>(platform);
    controller->web.OnForThisRun({"0.0.0.0", 8000});
    controller->Start();
    EXPECT_EQ(web.listening, (WebAddress{"0.0.0.0", 8000}));
    controller->web.Choose(false, {"127.0.0.1", 8761});
    EXPECT_FALSE(web.listening);
    Stop();
    EXPECT_EQ(settings.values->at("WebRemote"), StoredValue(std::int32_t{0}));
    EXPECT_EQ(settings.values->at("WebRemoteAddress"), StoredValue(std::string("127.0.0.1:8761")));
}

// A file of the version before, which wrote IPv4 alone, reads as it did.
TEST_F(TheWebRemote, ReadsTheSettingsOfTheVersionBefore) {
    Stop();
    (*settings.values)["WebRemote"] = std::int32_t{1};
    (*settings.values)["WebRemoteAddress"] = std::string("10.0.0.7:8770");
    Start();
    EXPECT_EQ(web.listening, (WebAddress{"10.0.0.7", 8770}));
}

TEST_F(TheWebRemote, KeepsThePairingsForTheNextRunUntilRevoked) {
    Toggle();
    EXPECT_TRUE(web.startedWith.empty());
    web.OnPairings({"aa11", "bb22"});
    Restart();
    EXPECT_EQ(web.startedWith, (std::vector<std::string>{"aa11", "bb22"}));
    Choose("Revoke Web Pairings");
    Restart();
    EXPECT_TRUE(web.startedWith.empty());
}

// Tokens once held as cookies reached every port of the host: their
// digests pair no more, and leave the file.
TEST_F(TheWebRemote, DropsThePairingsOfTokensHeldAsCookies) {
    Toggle();
    web.OnPairings({"aa11"});
    Stop();
    (*settings.values)["WebRemotePairings"] = std::string("cc33 dd44");
    Start();
    EXPECT_EQ(web.startedWith, (std::vector<std::string>{"aa11"}));
    Stop();
    EXPECT_EQ(settings.values->at("WebRemotePairings"), StoredValue(std::string()));
}

TEST_F(TheWebRemote, ForOneRunLeavesTheSettingsAsTheyWere) {
    Stop();
    const auto before = settings.values;
    controller = std::make_unique<WindowController>(platform);
    controller->web.OnForThisRun({"0.0.0.0", 9000});
    controller->Start();
    EXPECT_EQ(web.listening, (WebAddress{"0.0.0.0", 9000}));
    Stop();
    EXPECT_EQ(settings.values, before);
    EXPECT_FALSE(web.listening);
}

TEST_F(TheWebRemote, ShowsWhyItCannotListen) {
    web.refuseWith = "the address is in use";
    Toggle();
    EXPECT_EQ(Shown(), "Web: failed");
    EXPECT_NE(controller->controls.webLink.ToolTip.find("127.0.0.1:8760, the address is in use"),
              std::string::npos);
    // Off again, then on once the port is free.
    Toggle();
    web.refuseWith.reset();
    Toggle();
    EXPECT_TRUE(web.listening);
}

// Each command of a page against the window's own control on a window just
// like it: the same bytes go out.
TEST_F(TheWebRemote, CommandsSendWhatTheWindowsControlsSend) {
    const struct {
        const char* command;
        int config;
        std::function<void(WindowControls&)> window;
        // Lights the switch first, as its echo would.
        std::optional<RecordMode> lit = std::nullopt;
    } cases[] = {
        {"play", 0, [](WindowControls& c) { c.transport.play.Click(); }},
        {"stop", 0, [](WindowControls& c) { c.transport.stop.Click(); }},
        {"rewind", 1, [](WindowControls& c) { c.transport.rewind.Click(); }},
        {"fastForward", 1, [](WindowControls& c) { c.transport.fastForward.Click(); }},
        {"record", 0,
         [](WindowControls& c) {
             c.transport.record.Click();
             c.transport.record.DoubleClick(MouseButton::Left);
             c.transport.record.MouseUp(MouseButton::Left, true);
         }},
        {"eject", 0, [](WindowControls& c) { c.transport.eject.Click(); }},
        {"track 3", 2, [](WindowControls& c) { c.tracks.buttons[2].Click(); }},
        {"armAll", 0, [](WindowControls& c) { c.commands.armAll.Click(); }},
        {"safe", 0, [](WindowControls& c) { c.commands.safe.Click(); }},
        {"allInput", 0, [](WindowControls& c) { c.commands.allInput.Click(); }},
        {"autoInput", 0, [](WindowControls& c) { c.commands.autoInput.Click(); }},
        {"rehearse", 0, [](WindowControls& c) { c.commands.rehearse.Click(); }},
        {"allInput", 0, [](WindowControls& c) { c.commands.allInput.Click(); },
         RecordMode::AllInput},
        {"rehearse", 0, [](WindowControls& c) { c.commands.rehearse.Click(); },
         RecordMode::Rehearse},
    };
    for (const auto& c : cases) {
        const auto setUp = [this, &c] {
            controller->controls.configChoice.Choose(c.config);
            if (c.lit) {
                controller->model.SetMode(*c.lit, true);
            }
            TakeSent();
        };
        setUp();
        c.window(controller->controls);
        const std::vector<Bytes> byWindow = TakeSent();
        Restart();
        setUp();
        web.OnCommand(*ParseWebCommand(c.command));
        EXPECT_EQ(TakeSent(), byWindow) << c.command;
        EXPECT_FALSE(byWindow.empty()) << c.command;
        Restart();
    }
}

// A page hears what came of each command: sent, done in the window with
// nothing to send, or why nothing went out.
TEST_F(TheWebRemote, AnswersEachCommandWithWhatCameOfIt) {
    using Outcome = WebAnswer::Outcome;
    const WebAnswer sent{Outcome::Sent, {}};
    const WebAnswer done{Outcome::Done, {}};
    const WebAnswer refused{Outcome::NotSent, "the MIDI OUT port refused it"};
    const WebAnswer noOutput{Outcome::NotSent, "no MIDI OUT is open"};
    const struct {
        const char* command;
        bool refuseSends;
        WebAnswer answer;
    } cases[] = {
        {"1 eject", false, sent},
        {"2 armAll", false, sent},
        {"3 locate 2", false, sent},
        // HD24 winds by locating: the page's RW only sets the lamps up.
        {"4 rewind", false, done},
        {"5 capture 3", false, done},
        {"6 eject", true, refused},
        {"7 safe", true, refused},
        {"8 capture 3", true, done},
    };
    // The saved output opens as at a start, which the links see.
    Restart();
    for (const auto& c : cases) {
        midi.refuseSends = c.refuseSends;
        EXPECT_EQ(web.OnCommand(*ParseWebCommand(c.command)), c.answer) << c.command;
    }
    midi.refuseSends = false;
    Stop();
    midi.outputs.clear();
    Start();
    EXPECT_EQ(web.OnCommand(*ParseWebCommand("9 play")), noOutput);
}

TEST_F(TheWebRemote, CapturesTheTimeIntoAMemoryAndLocatesThere) {
    controller->received.Apply(FullFrameInput{1, 2, 3, 4, FrameRate::Fps25});
    web.OnCommand(*ParseWebCommand("capture 4"));
    EXPECT_EQ(controller->controls.locates.memories[3].Text(), "01:02:03.04");
    EXPECT_FALSE(controller->controls.locates.capture[3].Down());
    TakeSent();
    web.OnCommand(*ParseWebCommand("locate 4"));
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Locate(1, 2, 3, 4)}));
}

TEST_F(TheWebRemote, PublishesTheWindowsStateWhenItChangesAtMostOncePerFrame) {
    Toggle();
    ASSERT_EQ(web.published.size(), 1U);
    EXPECT_NE(web.published[0].find("\"timecode\":\"00:00:00.00\""), std::string::npos);

    controller->received.Apply(FullFrameInput{1, 2, 3, 4, FrameRate::Fps25});
    controller->controls.tracks.buttons[1].Click();
    controller->controls.tracks.buttons[23].Click();
    controller->locates.SetName(0, "Verse \"2\"");
    EXPECT_EQ(web.published.size(), 1U);
    clock.Advance(WebRemote::FrameInterval);
    ASSERT_EQ(web.published.size(), 2U);
    const std::string& json = web.published[1];
    EXPECT_NE(json.find("\"timecode\":\"01:02:03.04\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"noTimecode\":false"), std::string::npos) << json;
    EXPECT_NE(json.find("\"rate\":\"25 FPS\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"caption\":\"TIME CODE 25 FPS\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"spokenName\":\"Time code\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"spokenRate\":\"25 frames per second\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"armed\":\"010000000000000000000001\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"config\":\"HD24\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\":\"Verse \\\"2\\\"\""), std::string::npos) << json;
    // The pages see the links but never the pairing code.
    EXPECT_NE(json.find("\"links\":\"OUT: open"), std::string::npos) << json;
    EXPECT_EQ(json.find("123456"), std::string::npos) << json;

    clock.Advance(10 * WebRemote::FrameInterval);
    EXPECT_EQ(web.published.size(), 2U);
}

// A change after a quiet frame goes out as soon as the handler that made it
// has ended; changes that follow wait for the end of the frame.
TEST_F(TheWebRemote, PublishesAChangeAtOnceAndThoseThatFollowOnceAFrame) {
    Toggle();
    ASSERT_EQ(web.published.size(), 1U);
    controller->received.Apply(QuarterFrameInput{0x01});
    controller->received.Apply(QuarterFrameInput{0x10});
    clock.Advance(1);
    ASSERT_EQ(web.published.size(), 2U);
    EXPECT_NE(web.published[1].find("\"timecode\":\"00:00:00.01\""), std::string::npos);
    controller->received.Apply(QuarterFrameInput{0x02});
    controller->received.Apply(QuarterFrameInput{0x10});
    clock.Advance(WebRemote::FrameInterval - 1);
    EXPECT_EQ(web.published.size(), 2U) << "a second change within the frame";
    clock.Advance(1);
    ASSERT_EQ(web.published.size(), 3U);
    EXPECT_NE(web.published[2].find("\"timecode\":\"00:00:00.02\""), std::string::npos);
}

// Quarter frames tell the model of fields that stay the same: a frame that
// sends nothing ends the wait, so the next change the page sees goes out at
// once, and the one after it still waits for the end of its frame.
TEST_F(TheWebRemote, PublishesAtOnceAfterAFrameThatSentNothing) {
    Toggle();
    controller->received.Apply(QuarterFrameInput{0x01});
    controller->received.Apply(QuarterFrameInput{0x10});
    clock.Advance(1);
    ASSERT_EQ(web.published.size(), 2U);
    controller->received.Apply(QuarterFrameInput{0x20});
    controller->received.Apply(QuarterFrameInput{0x30});
    clock.Advance(WebRemote::FrameInterval + 5);
    EXPECT_EQ(web.published.size(), 2U) << "the seconds stayed the same";
    controller->received.Apply(QuarterFrameInput{0x02});
    controller->received.Apply(QuarterFrameInput{0x10});
    clock.Advance(1);
    ASSERT_EQ(web.published.size(), 3U) << "a change after a frame that sent nothing";
    EXPECT_NE(web.published[2].find("\"timecode\":\"00:00:00.02\""), std::string::npos);
    controller->received.Apply(QuarterFrameInput{0x03});
    controller->received.Apply(QuarterFrameInput{0x10});
    clock.Advance(WebRemote::FrameInterval - 1);
    EXPECT_EQ(web.published.size(), 3U) << "a second change within the frame";
    clock.Advance(1);
    EXPECT_EQ(web.published.size(), 4U);
}

// The first piece of a field holds its low nibble only; the page shows the
// field as the window does, once its second piece has come.
TEST_F(TheWebRemote, PublishesNoFieldHalfBuiltByTheQuarterFrames) {
    Toggle();
    controller->received.Apply(QuarterFrameInput{0x0E});
    controller->received.Apply(QuarterFrameInput{0x11});
    clock.Advance(1);
    ASSERT_EQ(web.published.size(), 2U);
    EXPECT_NE(web.published[1].find("\"timecode\":\"00:00:00.30\""), std::string::npos);
    controller->received.Apply(QuarterFrameInput{0x00});
    controller->received.Apply(TransportEchoInput{MmcCommand::Play});
    clock.Advance(WebRemote::FrameInterval);
    ASSERT_EQ(web.published.size(), 3U);
    EXPECT_NE(web.published[2].find("\"timecode\":\"00:00:00.30\""), std::string::npos)
        << web.published[2];
}

// The page is told when the time code stops while the recorder plays, as
// the window shows "NO TIME CODE".
TEST_F(TheWebRemote, TellsThePagesWhenTheTimeCodeStops) {
    Toggle();
    controller->received.Apply(TransportEchoInput{MmcCommand::Play});
    clock.Advance(2 * TimecodeWatch::CheckIntervalMs);
    EXPECT_EQ(controller->controls.timecode.group.Caption(), "NO TIME CODE");
    ASSERT_FALSE(web.published.empty());
    const std::string& json = web.published.back();
    EXPECT_NE(json.find("\"noTimecode\":true"), std::string::npos) << json;
    // In the window's own words, as its caption and a screen reader show it.
    const GroupBox& group = controller->controls.timecode.group;
    EXPECT_NE(json.find("\"caption\":" + QuoteJsonString(group.Caption())), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"spokenName\":" + QuoteJsonString(group.AccessibleName)),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"play\":true"), std::string::npos) << json;
}

}  // namespace
