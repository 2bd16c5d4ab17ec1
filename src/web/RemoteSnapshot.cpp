// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/RemoteSnapshot.h"

#include "settings/JsonText.h"

namespace {

// Builds the JSON text of a snapshot by joining strings. The Member helpers write one name and
// value each, with text escaped by QuoteJsonString, and SnapshotJson sets the lamps and memories
// between them as nested values. Commas and braces are placed by hand, so a new member needs its
// own separator.
std::string Member(const char* name, const std::string& value) {
    return QuoteJsonString(name) + ":" + QuoteJsonString(value);
}

// A string literal given as the value would land here, as a pointer converts to bool ahead of
// std::string.
std::string Member(const char* name, bool value) {
    return QuoteJsonString(name) + ":" + (value ? "true" : "false");
}

std::string LampsJson(const RemoteSnapshot::Lamps& lamps) {
    return "{" + Member("rewind", lamps.rewind) + "," + Member("stop", lamps.stop) + "," +
           Member("fastForward", lamps.fastForward) + "," + Member("play", lamps.play) + "," +
           Member("record", lamps.record) + "," + Member("allInput", lamps.allInput) + "," +
           Member("autoInput", lamps.autoInput) + "," + Member("rehearse", lamps.rehearse) + "}";
}

std::string ArmedText(const TrackSet& armed) {
    std::string text;
    for (std::size_t track = 0; track < armed.size(); ++track) {
        text += armed[track] ? '1' : '0';
    }
    return text;
}

}  // namespace

std::string SnapshotJson(const RemoteSnapshot& snapshot) {
    std::string memories;
    for (const RemoteSnapshot::Memory& memory : snapshot.memories) {
        // Rows without a name or time are written too, so a memory's place in the list is its row.
        if (!memories.empty()) {
            memories += ",";
        }
        memories += "{" + Member("time", memory.time) + "," + Member("name", memory.name) + "}";
    }
    return "{" + Member("timecode", snapshot.timecode) + "," + Member("rate", snapshot.rate) +
           ",\"lamps\":" + LampsJson(snapshot.lamps) + "," +
           Member("armed", ArmedText(snapshot.armed)) + "," + Member("config", snapshot.config) +
           ",\"memories\":[" + memories + "]," + Member("links", snapshot.links) + "}";
}
