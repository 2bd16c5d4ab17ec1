#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the web remote's page in headless Chromium, on a screen of a size.

    browse-web-remote.py URL EXCHANGE WIDTHxHEIGHT

The test that runs it plays the program's side. For each step it needs, the
script prints one line "ask N WORD" and waits for the file EXCHANGE/reply-N
(N from 1): "code" (the window's pairing code now), "expect WHAT" (the
peer's next message is that command's, "ok" or what came), "nothing" (no
message since the last), "time" (the recorder tells 01:02:03.04, then plays
with no time code after), "window" (the window's time code as JSON),
"pose" (the window names memory 1 "Verse", arms tracks 1, 2 and 5 and
hears PLAY's echo), "drop" and "return" (the program ends, and starts
again), "revoke".

The steps: a wrong code in the link, pairing from the link (the code leaves
the address bar), PLAY's bytes, the time and NO TIME CODE as the window
shows and says them, STOP showing its press while held, EJECT and capture
refusing a single tap and acting on a second tap or a hold, the answers of
buttons without a lamp, REC on its second tap, the link dropped and back
without a code, a revoke that unpairs without retries, a used code, and a
second page paired at once, which must then send nothing it holds to
another server on another port of the host. Ends with status 0 when every
step held, and otherwise says which did not. With KESTRUNE_WEB_SCREENSHOTS
set to a folder, the page is pictured there: web-remote-phone.png or
web-remote-tablet.png by the width, and on the phone
web-remote-phone-unreachable.png. The guide's pictures are made so:

    KESTRUNE_WEB_SCREENSHOTS=$PWD/docs ctest --preset debug -R RunsInARealBrowser
"""
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

url, exchange, size = sys.argv[1], sys.argv[2], sys.argv[3]
width, height = (int(side) for side in size.split("x"))
# The page's own times: a guarded button's hold, and its wait for a second tap.
HOLD = 0.5
TWICE = 2.0
UNREACHABLE = "Kestrune is not reachable; trying again\u2026"


class Neighbour(http.server.BaseHTTPRequestHandler):
    """Another program's page on the same host: keeps every request as it came."""
    received = []

    def do_GET(self):
        Neighbour.received.append(self.requestline + "\r\n" + str(self.headers))
        body = b"<!DOCTYPE html><title>Neighbour</title>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


host = urllib.parse.urlsplit(url).hostname
neighbour = http.server.ThreadingHTTPServer((host, 0), Neighbour)
threading.Thread(target=neighbour.serve_forever, daemon=True).start()

options = webdriver.ChromeOptions()
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
    options.add_argument(argument)
# A window is never narrower than 500 pixels: the screen is the phone's
# through the device emulation, with its touch.
options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
options.add_experimental_option("mobileEmulation", {
    "deviceMetrics": {"width": width, "height": height, "pixelRatio": 1, "touch": True}})
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
wait = WebDriverWait(driver, 20)
asks = 0


def ask(word):
    """One step of the program's side; its reply."""
    global asks
    asks += 1
    print("ask %d %s" % (asks, word), flush=True)
    reply = os.path.join(exchange, "reply-%d" % asks)
    deadline = time.monotonic() + 90
    while not os.path.exists(reply):
        if time.monotonic() > deadline:
            sys.exit("no reply to " + word)
        time.sleep(0.02)
    with open(reply) as told:
        return told.read()


def expect(what):
    said = ask(what)
    if said != "ok":
        sys.exit("%s: %s" % (what, said))


def by_id(element_id):
    return driver.find_element(By.ID, element_id)


def shown(element_id):
    return lambda d: d.find_element(By.ID, element_id).is_displayed()


def text_of(element_id, text):
    return lambda d: text in d.find_element(By.ID, element_id).text


def check(held, what):
    if not held:
        sys.exit(what)


def classes(element):
    return (element.get_attribute("class") or "").split()


def style(element, name):
    return driver.execute_script(
        "return getComputedStyle(arguments[0]).getPropertyValue(arguments[1])", element, name)


def pair_with(digits):
    field = by_id("code")
    field.clear()
    field.send_keys(digits)
    by_id("pairButton").click()


def into_view(element):
    """The element in the middle of the screen, clear of the message bar."""
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    return element


def tap(element):
    into_view(element).click()


def hold(element, seconds):
    """A finger on the element for that long; what the page showed of the
    element halfway: its classes, its border's colour and its fill's width."""
    driver.execute_script("""
        const b = arguments[0];
        window.halfway = null;
        setTimeout(() => {
          const fill = b.querySelector('.fill');
          window.halfway = {classes: b.className, border: getComputedStyle(b).borderTopColor,
                            fill: fill ? parseFloat(getComputedStyle(fill).width) : 0};
        }, arguments[1]);""", element, int(seconds * 500))
    builder = ActionBuilder(driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
    builder.pointer_action.move_to(into_view(element)).pointer_down().pause(seconds).pointer_up()
    builder.perform()
    halfway = driver.execute_script("return window.halfway")
    check(halfway is not None, "nothing seen halfway through the hold")
    halfway["classes"] = halfway["classes"].split()
    return halfway


def picture(name):
    folder = os.environ.get("KESTRUNE_WEB_SCREENSHOTS")
    if folder:
        kind = "phone" if width < 700 else "tablet"
        driver.save_screenshot(os.path.join(folder, "web-remote-%s%s.png" % (kind, name)))


def bar_says(text):
    return text_of("said", text)


def held_for_the_remote():
    """Every value the browser keeps for the remote's page: its cookies and
    its storage."""
    values = [cookie["value"] for cookie in driver.get_cookies()]
    values += driver.execute_script("return Object.values(localStorage)")
    return [value for value in values if value]


def no_fragment():
    return driver.execute_script("return location.hash") == "" and "#" not in driver.current_url


try:
    # A wrong code in the link: the form, focused, says so; the code is gone.
    first = ask("code")
    driver.get(url + "#code=" + ("000000" if first != "000000" else "000001"))
    wait.until(text_of("pairSaid", "The code in this link is wrong or has been used"))
    check(no_fragment(), "the wrong code stayed in the address")
    check(driver.execute_script("return document.activeElement.id") == "code",
          "the code field is not focused")

    # The window's QR code: paired from the link alone, which leaves the bar.
    driver.get("about:blank")
    driver.get(url + "#code=" + first)
    wait.until(shown("remote"))
    check(no_fragment(), "the code stayed in the address: " + driver.current_url)
    check(not by_id("pair").is_displayed(), "the form shows beside the remote")

    tap(by_id("remote").find_element(By.CSS_SELECTOR, "button[data-do='play']"))
    expect("expect play")
    ask("time")
    wait.until(text_of("timecode", "01:02:03.04"))
    # The recorder plays and its time code has stopped, as the window says.
    wait.until(text_of("caption", "NO TIME CODE"))
    window = json.loads(ask("window"))
    clock = by_id("clock")
    # A screen reader reads the clock's label, then its time.
    page = {"time": by_id("timecode").text, "caption": by_id("caption").text,
            "spoken": clock.get_attribute("aria-label") + " " + by_id("timecode").text,
            "description": clock.get_attribute("aria-description") or ""}
    check(page == window, "the page shows %s where the window shows %s" % (page, window))
    play = by_id("remote").find_element(By.CSS_SELECTOR, "button[data-do='play']")
    wait.until(lambda d: play.get_attribute("aria-pressed") == "true")
    check(driver.find_element(By.CSS_SELECTOR, "[data-track='0']").get_attribute("aria-pressed")
          == "false", "a track without aria-pressed")

    # STOP shows its press at the touch and for as long as it is held.
    stop = by_id("remote").find_element(By.CSS_SELECTOR, "button[data-do='stop']")
    before = style(stop, "border-top-color")
    halfway = hold(stop, 0.8)
    check("pressed" in halfway["classes"] and halfway["border"] != before,
          "STOP held does not show it: %s" % halfway)
    wait.until(lambda d: "pressed" not in classes(stop))
    expect("expect stop")

    # EJECT: a single tap asks for another and sends nothing.
    eject = by_id("eject")
    check("hold or tap twice" in eject.text, "EJECT does not say how: " + eject.text)
    tap(eject)
    wait.until(bar_says("Tap EJECT again, or hold it."))
    check("ask" in classes(eject), "EJECT does not show it waits for a second tap")
    time.sleep(TWICE + 0.3)
    check("ask" not in classes(eject), "EJECT still waits")
    expect("nothing")
    # A second tap in time sends, and the page says it was sent.
    tap(eject)
    tap(eject)
    expect("expect eject")
    wait.until(bar_says("EJECT sent."))
    # A hold sends, filling the button as it goes.
    driver.execute_script("document.getElementById('said').textContent = ''")
    halfway = hold(eject, HOLD + 0.3)
    check("holding" in halfway["classes"] and halfway["fill"] > 0,
          "EJECT held does not fill: %s" % halfway)
    expect("expect eject")
    wait.until(bar_says("EJECT sent."))

    # Capture: a single tap keeps the memory as it was; a second tap or a
    # hold captures, and locate goes there.
    memory1 = by_id("memory1").text
    tap(by_id("capture1"))
    time.sleep(TWICE + 0.3)
    check(by_id("memory1").text == memory1, "a single tap captured")
    expect("nothing")
    tap(by_id("capture1"))
    tap(by_id("capture1"))
    wait.until(text_of("memory1", "01:02:03.04"))
    wait.until(bar_says("Time captured into memory 1."))
    hold(by_id("capture2"), HOLD + 0.3)
    wait.until(text_of("memory2", "01:02:03.04"))
    tap(by_id("locate2"))
    expect("expect locate")
    wait.until(bar_says("Locate 2 sent."))
    check(by_id("locate2").get_attribute("aria-label") == "Locate to memory 2",
          "locate's label: " + by_id("locate2").get_attribute("aria-label"))

    # REC records on its second tap, and says so after the first.
    record = by_id("record")
    tap(record)
    wait.until(bar_says("Tap REC again to record."))
    tap(record)
    expect("expect record")
    # The window names memory 1, arms tracks and has the recorder's echo of
    # PLAY: the page shows them, and says them.
    ask("pose")
    wait.until(text_of("memory1", "Verse"))
    check(by_id("locate1").get_attribute("aria-label") == "Locate to memory 1, Verse",
          "locate's label: " + by_id("locate1").get_attribute("aria-label"))
    wait.until(lambda d: play.get_attribute("aria-pressed") == "true")
    armed = [b.get_attribute("aria-pressed") == "true"
             for b in driver.find_elements(By.CSS_SELECTOR, "[data-track]")]
    check(armed == [n in (1, 2, 5) for n in range(1, 25)], "armed tracks: %s" % armed)
    driver.execute_script("scrollTo(0, 0)")
    # The bar is on screen where the thumb is, whatever the page's length.
    bar = driver.execute_script("return document.getElementById('said').getBoundingClientRect()")
    check(bar["bottom"] <= driver.execute_script("return innerHeight") + 1, "the bar is off screen")
    picture("")

    # The program ends: the remote stays, dimmed and closed to taps, and comes
    # back by itself without a code.
    driver.execute_script("""
        window.pairShown = false;
        new MutationObserver(() => {
          if (!document.getElementById('pair').classList.contains('hidden')) window.pairShown = true;
        }).observe(document.getElementById('pair'), {attributes: true});""")
    ask("drop")
    wait.until(lambda d: "offline" in classes(by_id("remote")))
    wait.until(bar_says(UNREACHABLE))
    time.sleep(2)
    check(by_id("remote").is_displayed() and not by_id("pair").is_displayed(),
          "the remote gave way to the form while the program was gone")
    reachable = driver.execute_script("""
        const b = document.querySelector("#remote button[data-do='play']");
        const r = b.getBoundingClientRect();
        const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return b.contains(at);""")
    check(not reachable, "PLAY takes taps while the program is gone")
    if width < 700:
        picture("-unreachable")
    ask("return")
    wait.until(lambda d: "offline" not in classes(by_id("remote")))
    wait.until(lambda d: UNREACHABLE not in by_id("said").text)
    check(not driver.execute_script("return window.pairShown"), "the form showed while away")
    tap(play)
    expect("expect play")

    # Revoked: the phone knows it was unpaired and tries no more.
    driver.execute_script("""
        window.sockets = 0;
        const Own = WebSocket;
        window.WebSocket = class extends Own {
          constructor(...given) { super(...given); ++window.sockets; }
        };""")
    ask("revoke")
    wait.until(shown("pair"))
    wait.until(text_of("pairSaid", "This phone was unpaired"))
    check(driver.execute_script("return localStorage.getItem('token')") is None,
          "the page keeps a revoked token")
    time.sleep(3)
    check(driver.execute_script("return window.sockets") == 0, "the page tried again")
    # The code it paired with is used up.
    pair_with(first)
    wait.until(text_of("pairSaid", "This code is wrong or has been used"))
    pair_with(ask("code"))
    wait.until(shown("remote"))

    # A second page is paired at once, and keeps nothing that another
    # server on another port of this host receives.
    driver.switch_to.new_window("window")
    driver.get(url)
    wait.until(shown("remote"))
    wait.until(lambda d: "offline" not in classes(by_id("remote")))
    secrets = held_for_the_remote()
    if not secrets:
        sys.exit("the paired page keeps nothing to pair with")
    driver.get("http://%s:%d/" % (host, neighbour.server_address[1]))
    wait.until(lambda d: d.title == "Neighbour")
    for request in Neighbour.received:
        if "cookie:" in request.lower() or any(secret in request for secret in secrets):
            sys.exit("the server on another port received what pairs:\n" + request)
    driver.get(url)
    wait.until(shown("remote"))
    driver.refresh()
    wait.until(shown("remote"))
    wait.until(lambda d: "offline" not in classes(by_id("remote")))
    expect("nothing")
    # The strict policy the page is served with refused nothing, and the
    # page threw nothing.
    for entry in driver.get_log("browser"):
        if "Content Security Policy" in entry["message"] or "Uncaught" in entry["message"]:
            sys.exit("the browser said: " + entry["message"])
finally:
    driver.quit()
    neighbour.shutdown()
