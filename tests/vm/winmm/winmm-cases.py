# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program as the zip ships it, under Wine inside the guest (see
run-in-guest.sh), on WinMM devices that Wine makes of the ALSA sequencer's
ports: the virtual raw MIDI devices, whose raw ends stand for the recorder.
The program writes to "VirMIDI 0-1", read here from /dev/snd/midiC0D1, and
reads "VirMIDI 0-0", written here to /dev/snd/midiC0D0. Its window is real,
on an Xvfb display, and is clicked through XTest.

    winmm-cases.py DIST

Wine's ALSA driver passes on a System Exclusive buffer that does not start
with F0 or end with F7 with the missing byte added, so a message the program
cut short still reaches the peer whole. The driver warns when it does that,
on its "midi" channel, which the window's program writes to window.err: a
case that checks bytes the program sent checks that no such warning came.

DIST: the unpacked zip; KESTRUNE_WINEPREFIX: a fresh Wine prefix. Each case
is reported as a test binary's report would be, in
KESTRUNE_VM_RESULTS/winmm.xml, for read-guest-report.py; its lines go to
stdout between gtest's RUN and OK/FAILED lines. A case that could not run is
left out, so that the host counts it failed.
"""
import json
import os
import re
import select
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

import Xlib.error
from Xlib import X, display, protocol
from Xlib.ext import xtest

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
PROGRAM_OUT = "/dev/snd/midiC0D1"
PROGRAM_IN = "/dev/snd/midiC0D0"
SUITE = "TheWindowsProgramOnWinMm"
# What Wine's driver says of a buffer it had to mend before sending it.
DRIVER_MENDED = "Alleged system exclusive buffer is not correct"

DEFERRED_PLAY = bytes([0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7])
FULL_FRAME = bytes([0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7])
# LOCATE to 01:02:03.04 at 30 frames a second, as the full frame gave it.
LOCATE_TO_FULL_FRAME = bytes(
    [0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7])
# WRITE of TRACK RECORD READY for all 24 tracks of device 0, track 5 armed.
ARM_TRACK_FIVE = bytes(
    [0xF0, 0x7F, 0x00, 0x06, 0x40, 0x07, 0x4F, 0x05, 0x00, 0x04, 0x00, 0x00, 0x00, 0xF7])
# FAST FORWARD with 600 bytes of padding: longer than a kernel chunk of 256
# bytes and than a sequencer event; the FF lamp lights once it is whole.
LONG_FAST_FORWARD = bytes([0xF0, 0x7F, 0x7F, 0x06, 0x04]) + bytes([0x01] * 600) + bytes([0xF7])

# Centres of the controls in the window's client area (see Layout.cpp).
PLAY = (132, 23)
FAST_FORWARD = (98, 23)
TRACK_FIVE = (124, 76)
CAPTURE_ONE = (372, 80)
MEMORY_ONE = (430, 81)
STATUS_BAR = (240, 285)
# The FF button's face, as a rectangle x, y, width, height.
FAST_FORWARD_FACE = (80, 14, 37, 19)


class CaseFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CaseFailed(message)


def wait_for(condition, seconds, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step)
    return condition()


def uptime():
    with open("/proc/uptime", encoding="ascii") as text:
        return float(text.read().split()[0])


class RawEnd:
    """The raw MIDI device's end of the cable: every byte read so far."""

    def __init__(self, path, mode):
        self.fd = os.open(path, mode | os.O_NONBLOCK)
        self.read = b""

    def drain(self):
        while select.select([self.fd], [], [], 0)[0]:
            chunk = os.read(self.fd, 4096)
            if not chunk:
                break
            self.read += chunk
        return self.read

    def await_bytes(self, count, seconds=20):
        wait_for(lambda: len(self.drain()) >= count, seconds)
        return self.read

    def write(self, data):
        os.set_blocking(self.fd, True)
        os.write(self.fd, data)


class Peer:
    """A client of the ALSA sequencer with one port that others write to,
    aseqdump, which prints each event it receives."""

    NAME = "aseqdump - aseqdump"

    def __init__(self, results):
        self.log = os.path.join(results, "aseqdump.log")
        with open(self.log, "w", encoding="utf-8") as log:
            self.process = subprocess.Popen(["stdbuf", "-oL", "aseqdump"], stdout=log,
                                            stderr=subprocess.STDOUT)
        check(wait_for(lambda: "Waiting for data" in self.read(), 10), "aseqdump did not start")

    def read(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def await_received(self, message, seconds=20):
        """Waits for a line "SOURCE System exclusive F0 ... F7" of exactly
        these bytes."""
        shown = " System exclusive " + message.hex(" ").upper()
        return wait_for(lambda: any(" ".join(line.split()).endswith(shown)
                                    for line in self.read().splitlines()), seconds)

    def stop(self):
        self.process.kill()
        self.process.wait()


class Guest:
    def __init__(self, dist):
        self.dist = dist
        self.results = os.environ["KESTRUNE_VM_RESULTS"]
        self.env = dict(os.environ, WINEPREFIX=os.environ["KESTRUNE_WINEPREFIX"],
                        WINEARCH="win64", WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        DISPLAY=":5")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.window_env = dict(self.env, WINEDEBUG="-all,warn+midi")
        self.window_log = os.path.join(self.results, "window.err")
        self.program = None
        self.window = None
        self.session = None

    def start_display(self):
        self.xvfb = subprocess.Popen(["Xvfb", ":5", "-screen", "0", "800x600x24", "-nolisten",
                                      "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(wait_for(lambda: os.path.exists("/tmp/.X11-unix/X5"), 30), "Xvfb did not start")
        self.x = display.Display(":5")
        # Windows mapped, moved or gone on the screen wake await_window.
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)

    def start_wine(self):
        """Starts one Wine session for every start of the program: a
        wineserver that stays, so that Wine's services start once, and a
        console program that waits on its input, so that the desktop
        process (explorer.exe) is not ended each time the program ends.
        Under the emulator each of those starts takes many seconds."""
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True)
        # Wine's boot (its services) ends before the session's program and
        # the program start.
        booted = subprocess.run([WINE, "cmd.exe", "/c", "exit"], env=self.env, timeout=300,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        check(booted.returncode == 0, f"Wine's boot ended with {booted.returncode}")
        self.session = subprocess.Popen([WINE, "cmd.exe"], env=self.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def end_wine(self):
        if self.session is not None:
            self.session.stdin.close()
            try:
                self.session.wait(30)
            except subprocess.TimeoutExpired:
                self.session.kill()
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False)

    def find_settings(self):
        users = os.path.join(self.env["WINEPREFIX"], "drive_c", "users")
        roaming = [os.path.join(users, u, "AppData", "Roaming") for u in os.listdir(users)
                   if u != "Public"]
        check(len(roaming) == 1 and os.path.isdir(roaming[0]), f"no AppData\\Roaming: {roaming}")
        self.settings = os.path.join(roaming[0], "Kestrune", "KESTRUN.json")
        os.makedirs(os.path.dirname(self.settings), exist_ok=True)

    def run_program(self, *arguments, timeout):
        """Runs the program to its end. Its output goes through files, not
        pipes: the desktop process that its first start brings up holds
        what the program had as output, and lives on in the session."""
        command = [WINE, os.path.join(self.dist, "kestrune.exe"), *arguments]
        with open(os.path.join(self.results, "program.out"), "w+", encoding="utf-8") as out, \
                open(os.path.join(self.results, "program.err"), "w+", encoding="utf-8") as err:
            status = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=err, timeout=timeout).returncode
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(command, status, out.read(), err.read())

    def start_window(self):
        started = uptime()
        with open(self.window_log, "a", encoding="utf-8") as log:
            self.program = subprocess.Popen([WINE, os.path.join(self.dist, "kestrune.exe"),
                                             "-platform", "windows"], env=self.window_env,
                                            stderr=log)
        self.window = self.await_window(300)
        check(self.window is not None, "the program's window did not appear")
        # The window paints once it is mapped; its ports are open before.
        # Wine takes the first click on a window that is not active for
        # activating it: one on the status bar does that.
        time.sleep(1)
        self.click(STATUS_BAR)
        print(f"winmm-cases: the window was up after {uptime() - started:.1f} s")

    def mended_messages(self):
        """How many messages Wine's driver has mended for the window's
        program so far."""
        with open(self.window_log, encoding="utf-8", errors="replace") as log:
            return log.read().count(DRIVER_MENDED)

    def check_sent_as_is(self, mended_before):
        mended = self.mended_messages() - mended_before
        check(mended == 0, f"Wine's driver completed {mended} of the program's messages "
              f"before sending them (see {os.path.basename(self.window_log)})")

    def await_window(self, seconds):
        """The program's window once it is up, looked for again each time
        the screen's windows change (or every 5 s), not walked in a loop
        that takes the guest's one CPU from Wine."""
        end = time.monotonic() + seconds
        while True:
            found = self.find_window()
            if found is not None or time.monotonic() >= end:
                return found
            if not self.x.pending_events():
                select.select([self.x], [], [], min(5, max(0, end - time.monotonic())))
            while self.x.pending_events():
                self.x.next_event()

    def find_window(self):
        def walk(window):
            try:
                name = window.get_wm_name() or ""
                attributes = window.get_attributes()
                geometry = window.get_geometry()
                children = window.query_tree().children
            except Xlib.error.XError:  # A window that went while it was walked.
                return None
            if ("Kestrune" in name and attributes.map_state == X.IsViewable and
                    geometry.width >= 400):
                return window
            for child in children:
                found = walk(child)
                if found is not None:
                    return found
            return None

        return walk(self.x.screen().root)

    def origin(self):
        root = self.x.screen().root
        translated = root.translate_coords(self.window, 0, 0)
        return translated.x, translated.y

    def click(self, point, count=1):
        x, y = self.origin()
        xtest.fake_input(self.x, X.MotionNotify, x=x + point[0], y=y + point[1])
        self.x.sync()
        time.sleep(0.2)
        for _ in range(count):
            xtest.fake_input(self.x, X.ButtonPress, 1)
            xtest.fake_input(self.x, X.ButtonRelease, 1)
            self.x.sync()
            time.sleep(0.05)
        time.sleep(0.3)

    def pixels(self, rect):
        x, y, width, height = rect
        return self.window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data

    def screenshot(self, name):
        subprocess.run(["import", "-display", ":5", "-window", "root",
                        os.path.join(self.results, name)], check=False)

    def close_window(self):
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        self.x.flush()
        try:
            return self.program.wait(60)
        except subprocess.TimeoutExpired:
            return None


def connections():
    """Each port of /proc/asound/seq/clients, "client:port", with its lines."""
    ports = {}
    client = None
    with open("/proc/asound/seq/clients", encoding="utf-8") as text:
        for line in text:
            found = re.match(r'Client +(\d+) :', line)
            if found:
                client = found.group(1)
                continue
            found = re.match(r'  Port +(\d+) :', line)
            if found:
                port = f"{client}:{found.group(1)}"
                ports[port] = []
            elif line.startswith("    ") and client is not None:
                ports[port].append(line.strip())
    return ports


def main():
    dist = sys.argv[1]
    guest = Guest(dist)
    cases = []
    xvfb = None
    try:
        guest.start_display()
        xvfb = guest.xvfb
        guest.start_wine()
        guest.find_settings()
        with open(guest.settings, "w", encoding="utf-8") as file:
            json.dump({"MidiOut": "VirMIDI 0-1", "MidiIn": "VirMIDI 0-0"}, file)
        out_end = RawEnd(PROGRAM_OUT, os.O_RDONLY)
        # The device passes on what arrives only once it is being read.
        out_end.drain()
        in_end = RawEnd(PROGRAM_IN, os.O_WRONLY)

        def run(name, body):
            full = f"{SUITE}.{name}"
            print(f"[ RUN      ] {full}", flush=True)
            started = time.monotonic()
            failure = None
            try:
                body()
            except CaseFailed as error:
                failure = str(error)
            except Exception as error:  # Reported as the case's failure.
                failure = f"{type(error).__name__}: {error}"
            milliseconds = int((time.monotonic() - started) * 1000)
            if failure is None:
                print(f"[       OK ] {full} ({milliseconds} ms)", flush=True)
            else:
                print(failure)
                print(f"[  FAILED  ] {full} ({milliseconds} ms)", flush=True)
            cases.append((name, failure, milliseconds))

        def list_ports():
            listed = guest.run_program("--list-ports", timeout=300)
            print(listed.stdout, listed.stderr, sep="")
            check(listed.returncode == 0, f"--list-ports ended with {listed.returncode}")
            lists = {}
            caption = None
            for line in listed.stdout.splitlines():
                if line.startswith("MIDI ") and line.endswith(":"):
                    caption = line
                    lists[caption] = []
                elif line:
                    check(caption is not None, f"a line before the first caption: {line}")
                    lists[caption].append(line)
            for caption in ("MIDI IN:", "MIDI OUT:"):
                for name in ["Midi Through Port-0"] + [f"VirMIDI 0-{n}" for n in range(4)]:
                    check(name in lists.get(caption, []), f"{name} missing under {caption}")

        def opens_both_ports():
            guest.start_window()
            guest.screenshot("window.png")
            ports = connections()
            # Wine's own client is the one subscribed to the devices.
            check(any(line.startswith("Connecting To:") for line in ports.get("16:0", [])),
                  f"VirMIDI 0-0 is read by no one: {ports.get('16:0')}")
            check(any(line.startswith("Connected From:") for line in ports.get("17:0", [])),
                  f"VirMIDI 0-1 is written by no one: {ports.get('17:0')}")

        def play():
            mended = guest.mended_messages()
            guest.click(PLAY)
            got = out_end.await_bytes(len(DEFERRED_PLAY))
            check(got == DEFERRED_PLAY, f"the peer read {got.hex(' ')}")
            guest.check_sent_as_is(mended)

        def full_frame_shown_and_located_to():
            mended = guest.mended_messages()
            in_end.write(FULL_FRAME)
            time.sleep(1)
            guest.click(CAPTURE_ONE)
            guest.click(MEMORY_ONE, count=2)
            want = DEFERRED_PLAY + LOCATE_TO_FULL_FRAME
            got = out_end.await_bytes(len(want))
            check(got == want, f"the peer read {got.hex(' ')}")
            guest.check_sent_as_is(mended)

        def track_arming():
            before = len(out_end.drain())
            mended = guest.mended_messages()
            guest.click(TRACK_FIVE)
            got = out_end.await_bytes(before + len(ARM_TRACK_FIVE))[before:]
            check(got == ARM_TRACK_FIVE, f"the peer read {got.hex(' ')}")
            guest.check_sent_as_is(mended)

        def long_sysex_whole():
            dark = guest.pixels(FAST_FORWARD_FACE)
            in_end.write(LONG_FAST_FORWARD)
            lit = wait_for(lambda: guest.pixels(FAST_FORWARD_FACE) != dark, 10, 0.25)
            guest.screenshot("fast-forward.png")
            check(lit, "the FF lamp did not light")

        # Its exit status is printed, not checked: one close in five was
        # seen to end by SIGSEGV under Wine in the guest, after the file
        # was saved and the ports were closed.
        def closing_saves_the_ports():
            status = guest.close_window()
            print(f"winmm-cases: the program ended with {status}")
            check(status is not None, "the program did not end when its window closed")
            with open(guest.settings, encoding="utf-8") as file:
                saved = json.load(file)
            check(saved.get("MidiOut") == "VirMIDI 0-1" and saved.get("MidiIn") == "VirMIDI 0-0",
                  f"saved: {saved}")

        # Wine reads the sequencer's ports once, when a program first asks
        # WinMM for its devices: one that vanishes is neither shown absent
        # nor opened again when it returns. The program started again opens
        # it by the saved name.
        def returning_device_reached_after_restart():
            returning = Peer(guest.results)
            with open(guest.settings, "w", encoding="utf-8") as file:
                json.dump({"MidiOut": Peer.NAME, "MidiIn": "VirMIDI 0-0"}, file)
            guest.start_window()
            guest.click(PLAY)
            check(returning.await_received(DEFERRED_PLAY), f"the peer read {returning.read()}")
            returning.stop()
            returning = Peer(guest.results)
            check(guest.close_window() is not None, "the program did not end")
            guest.start_window()
            guest.click(PLAY)
            check(returning.await_received(DEFERRED_PLAY),
                  f"the returned peer read {returning.read()}")
            returning.stop()

        run("ListsTheWinMmNamesAndEndsWithZero", list_ports)
        run("OpensBothSavedPorts", opens_both_ports)
        if guest.window is not None:
            run("SendsPlayToThePeerByteForByte", play)
            run("ShowsAFullFrameAndLocatesToItByteForByte", full_frame_shown_and_located_to)
            run("SendsTrackArmingToThePeerByteForByte", track_arming)
            run("ReceivesALongSystemExclusiveWhole", long_sysex_whole)
            run("SavesThePortsWhenClosed", closing_saves_the_ports)
            run("ReachesAReturningDeviceAfterARestart", returning_device_reached_after_restart)
    finally:
        write_report(os.path.join(guest.results, "winmm.xml"), cases)
        if guest.program is not None and guest.program.poll() is None:
            guest.program.kill()
        guest.end_wine()
        if xvfb is not None:
            xvfb.terminate()
    return 0


def write_report(path, cases):
    suites = ElementTree.Element("testsuites", tests=str(len(cases)))
    suite = ElementTree.SubElement(suites, "testsuite", name=SUITE, tests=str(len(cases)))
    for name, failure, milliseconds in cases:
        case = ElementTree.SubElement(suite, "testcase", name=name, classname=SUITE,
                                      status="run", result="completed",
                                      time=f"{milliseconds / 1000:.3f}")
        if failure is not None:
            ElementTree.SubElement(case, "failure", message=failure)
    ElementTree.ElementTree(suites).write(path, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    sys.exit(main())
