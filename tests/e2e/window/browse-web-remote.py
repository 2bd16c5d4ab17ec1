#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the web remote's page in headless Chromium, on a phone's screen.

    browse-web-remote.py URL CODE

Pairs with a wrong code and then with CODE, taps PLAY, waits for the page to
show 01:02:03:04 (the test sends it as time code once PLAY has reached the
recorder), taps REC twice, and opens a second page that must show the same
time without pairing again. Ends with status 0 when every step held. With
KESTRUNE_WEB_SCREENSHOT set, the second page is pictured into that file.
"""
import os
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

url, code = sys.argv[1], sys.argv[2]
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


try:
    driver.get(url)
    wait.until(shown("pair"))
    pair_with("000000" if code != "000000" else "000001")
    wait.until(text_of("pairSaid", "Wrong code"))
    pair_with(code)
    wait.until(shown("remote"))
    driver.find_element(By.CSS_SELECTOR, "button[data-do='play']").click()
    wait.until(text_of("timecode", "01:02:03:04"))
    record = driver.find_element(By.ID, "record")
    record.click()
    record.click()
    driver.switch_to.new_window("window")
    driver.get(url)
    wait.until(shown("remote"))
    wait.until(text_of("timecode", "01:02:03:04"))
    if os.environ.get("KESTRUNE_WEB_SCREENSHOT"):
        driver.save_screenshot(os.environ["KESTRUNE_WEB_SCREENSHOT"])
finally:
    driver.quit()
