// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/RemoteSnapshot.h"

#include "base/JsonText.h"
#include "recording/MachineConfig.h"
#include "transport/TimecodeSpinEdit.h"
#include "transport/TimecodeWatch.h"

namespace {

// A value must arrive as std::string: a bare string literal would convert to bool first, pick the
// overload below and be written as true.
std::string Member(const char* name, const std::string& value) {
    return QuoteJsonString(name) + ":" + QuoteJsonString(value);
}

std::string Member(const char* name, bool value) {
    return QuoteJsonString(name) + ":" + (value ? "true" : "false");
}

std::string LampsJson(const RemoteSnapshot::Lamps& lamps) {
    return "{" + Member("rewind", lamps.rewind) + "," + Member("stop", lamps.stop) + "," +
           Member("fastForward", lamps.fastForward) + "," + Member("play", lamps.play) + "," +
           Member("record", lamps.record) + "," + Member("allInput", lamps.allInput) + "," +
           Member("autoInput", lamps.autoInput) + "," + Member("rehearse", lamps.rehearse) + "}";
}

// The text follows the index order of the set: with indexes 0 and 2 armed it begins "101".
std::string ArmedText(const TrackSet& armed) {
    std::string text;
    for (std::size_t track = 0; track < armed.size(); ++track) {
        text += armed[track] ? '1' : '0';
    }
    return text;
}

}  // namespace

RemoteSnapshot SnapshotOf(const RecorderModel& model) {
    const TimecodePosition& p = model.Shown();
    RemoteSnapshot s;
    s.timecode = FieldText(p.Hours) + ":" + FieldText(p.Minutes) + ":" + FieldText(p.Seconds) +
                 "." + FieldText(p.Frames);
    // Without a rate both rate texts stay empty, while TimecodeCaption below is still called and
    // gets the empty optional itself.
    const auto rate = model.Rate();
    if (rate) {
        s.rate = RateCaption(*rate);
        s.spokenRate = SpokenRate(*rate);
    }
    s.noTimecode = model.Silent();
    s.caption = TimecodeCaption(rate, s.noTimecode);
    s.spokenName = TimecodeSpokenName(s.noTimecode);
    // Filled by position, so the order must be that of the members of RemoteSnapshot::Lamps. All
    // of them are bool: two swapped lines would still compile and light the wrong lamps.
    s.lamps = {model.Lit(Lamp::Rewind),
               model.Lit(Lamp::Stop),
               model.Lit(Lamp::FastForward),
               model.Lit(Lamp::Play),
               model.Lit(Lamp::Record),
               model.ModeLit(RecordMode::AllInput),
               model.ModeLit(RecordMode::AutoInput),
               model.ModeLit(RecordMode::Rehearse)};
    s.armed = model.Armed();
    // A null setup leaves config empty, which is how a page learns that none is chosen.
    if (const MachineSetup* setup = SetupOf(model.Configuration())) {
        s.config = setup->name;
    }
    for (std::size_t row = 0; row < RecorderModel::MemoryCount; ++row) {
        s.memories[row] = {TimecodeText(model.Memory(row).milliseconds), model.Memory(row).name};
    }
    // The links are copied so that the web part can be blanked without touching the model. With it
    // left in, the remote's own state could show in the line sent to its pages.
    LinkStatus links = model.Links();
    links.web = {};
    s.links = DescribeLinks(links).brief;
    return s;
}

std::string SnapshotJson(const RemoteSnapshot& snapshot) {
    std::string memories;
    for (const RemoteSnapshot::Memory& memory : snapshot.memories) {
        // Each entry adds at least its braces, so the text is empty only before the first one, and
        // no comma leads the list.
        if (!memories.empty()) {
            memories += ",";
        }
        memories += "{" + Member("time", memory.time) + "," + Member("name", memory.name) + "}";
    }
    // The keys "lamps" and "memories" are written out here because their values are JSON already;
    // Member would quote them as strings.
    return "{" + Member("timecode", snapshot.timecode) + "," + Member("rate", snapshot.rate) + "," +
           Member("noTimecode", snapshot.noTimecode) + "," + Member("caption", snapshot.caption) +
           "," + Member("spokenName", snapshot.spokenName) + "," +
           Member("spokenRate", snapshot.spokenRate) + ",\"lamps\":" + LampsJson(snapshot.lamps) +
           "," + Member("armed", ArmedText(snapshot.armed)) + "," +
           Member("config", snapshot.config) + ",\"memories\":[" + memories + "]," +
           Member("links", snapshot.links) + "}";
}
