#!/usr/bin/python3
"""Lessons follow the tab's address (address_lessons.json): a lesson pasted
into the address of the open page, back and forward, each opens its lesson as
opening the page with it would; a bad one is said and changes nothing else.
In Chromium or WebKitGTK (Selenium), or Firefox ESR (address.mjs).

Usage: test_address.py chromium|webkit|firefox PAGE.html"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402

ENGINE, PAGE = engines.page_and_engine("address.mjs")

LESSONS = json.loads(engines.sibling("address_lessons.json"))
USER = engines.sibling("user.js")


def opened(driver):
    """The page opened afresh (the mark set before it is gone), its program running."""
    end = time.time() + 20
    while time.time() < end:
        if driver.execute_script("return !window.wavesMark && !!(window.WavesDom && "
                                 "WavesDom.program)"):
            return True
        time.sleep(0.1)
    return False


def shows(driver, step, number):
    time.sleep(0.5)
    driver.execute_script(USER)
    if driver.execute_script("return !!(%s)" % step["then"]) is not True:
        failures.append("step %d (%s): %s" % (number, step["go"], step["then"]))


failures = []
driver = engines.start(ENGINE, 1366, 768)
try:
    driver.get("file://" + PAGE + "#" + LESSONS["first"]["go"])
    opened(driver)
    shows(driver, LESSONS["first"], 0)
    for number, step in enumerate(LESSONS["steps"]):
        driver.execute_script("window.wavesMark = true")
        if step["go"] == "back":
            driver.back()
        elif step["go"] == "forward":
            driver.forward()
        else:
            driver.get("file://" + PAGE + "#" + step["go"])
        if step.get("same"):
            time.sleep(1)
            if not driver.execute_script("return window.wavesMark === true"):
                failures.append("step %d (%s): the page opened again" % (number + 1, step["go"]))
        elif not opened(driver):
            failures.append("step %d (%s): the page did not open the lesson" % (number + 1,
                                                                                   step["go"]))
            continue
        shows(driver, step, number + 1)
finally:
    driver.quit()
engines.report(ENGINE, failures, "lessons from the address")
