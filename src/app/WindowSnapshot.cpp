// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSnapshot.h"

RemoteSnapshot WindowSnapshot::Snapshot() const {
    const WindowControls& c = controls_;
    RemoteSnapshot s;
    // Joined from the four label captions, so 01, 02, 03 and 04 give "01:02:03:04"; the frames
    // follow a colon here although the window has a dot label there.
    s.timecode = c.timecode.hours.Caption() + ":" + c.timecode.minutes.Caption() + ":" +
                 c.timecode.seconds.Caption() + ":" + c.timecode.frames.Caption();
    if (const auto rate = timecodeWatch_.Rate()) {
        s.rate = RateCaption(*rate);
    }
    s.lamps = {c.transport.rewind.Down(),      c.transport.stop.Down(),
               c.transport.fastForward.Down(), c.transport.play.Down(),
               c.transport.record.Down(),      c.commands.allInput.Down(),
               c.commands.autoInput.Down(),    c.commands.rehearse.Down()};
    for (std::size_t track = 0; track < TrackArming::TrackCount; ++track) {
        s.armed[track] = c.tracks.buttons[track].Down();
    }
    // A negative index means no configuration is selected. It must be caught before the cast,
    // which would turn -1 into a huge subscript; s.config then keeps its initial value.
    const int config = c.configChoice.CurrentIndex();
    if (config >= 0) {
        s.config = c.configChoice.Items()[static_cast<std::size_t>(config)];
    }
    for (std::size_t row = 0; row < LocateMemories::Rows; ++row) {
        s.memories[row] = {c.locates.memories[row].Text(), locates_.Name(row)};
    }
    // This is a local copy, so clearing its web part changes only what DescribeLinks sees.
    LinkStatus links = links_.Status();
    links.web = {};
    s.links = DescribeLinks(links).brief;
    return s;
}
