#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the web remote's page in headless Chromium, on a phone's screen.

    browse-web-remote.py URL CODE

Pairs with a wrong code and then with CODE, taps PLAY, waits for the page to
show 01:02:03.04 (the test sends it as time code once PLAY has reached the
recorder) and then NO TIME CODE, as the echo of PLAY is followed by none,
taps REC twice, and opens a second page that must show the same
time without pairing again. That page then goes to another server on
another port of the same address, which must receive nothing the browser
holds for the remote (no cookie, no token), and comes back: after a reload
it must still be paired. Ends with status 0 when every step held, and
otherwise says which did not. With KESTRUNE_WEB_SCREENSHOT set, the second
page is pictured into that file.
"""
import http.server
import os
import sys
import threading
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

url, code = sys.argv[1], sys.argv[2]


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
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                 "--disable-dev-shm-usage", "--window-size=390,844"):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
wait = WebDriverWait(driver, 20)


def shown(element_id):
    return lambda d: d.find_element(By.ID, element_id).is_displayed()


def text_of(element_id, text):
    return lambda d: text in d.find_element(By.ID, element_id).text


def pair_with(digits):
    field = driver.find_element(By.ID, "code")
    field.clear()
    field.send_keys(digits)
    driver.find_element(By.ID, "pairButton").click()


def held_for_the_remote():
    """Every value the browser keeps for the remote's page: its cookies and
    its storage."""
    values = [cookie["value"] for cookie in driver.get_cookies()]
    values += driver.execute_script("return Object.values(localStorage)")
    return [value for value in values if value]


try:
    driver.get(url)
    wait.until(shown("pair"))
    pair_with("000000" if code != "000000" else "000001")
    wait.until(text_of("pairSaid", "Wrong code"))
    pair_with(code)
    wait.until(shown("remote"))
    driver.find_element(By.CSS_SELECTOR, "button[data-do='play']").click()
    wait.until(text_of("timecode", "01:02:03.04"))
    # The recorder plays and its time code has stopped, as the window says.
    wait.until(text_of("rate", "NO TIME CODE"))
    record = driver.find_element(By.ID, "record")
    record.click()
    record.click()
    driver.switch_to.new_window("window")
    driver.get(url)
    wait.until(shown("remote"))
    wait.until(text_of("timecode", "01:02:03.04"))
    if os.environ.get("KESTRUNE_WEB_SCREENSHOT"):
        driver.save_screenshot(os.environ["KESTRUNE_WEB_SCREENSHOT"])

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
    wait.until(text_of("timecode", "01:02:03.04"))
finally:
    driver.quit()
    neighbour.shutdown()
