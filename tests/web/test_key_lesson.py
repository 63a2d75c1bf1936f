#!/usr/bin/python3
"""A whole lesson by keys only (key_lesson.json), with real key presses, in
Chromium or WebKitGTK (Selenium) or Firefox ESR (key_lesson.mjs, over BiDi).
After every key the focus must be on the control the lesson expects and
marked as the keyboard's (:focus-visible); what the page shows is checked
where the lesson says. Prints the number of presses.

Usage: test_key_lesson.py chromium|webkit|firefox PAGE.html"""
import json
import os
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402

ENGINE, PAGE = engines.page_and_engine("key_lesson.mjs")

LESSON = json.loads(engines.sibling("key_lesson.json"))
# Where the focus is: a control's designed name, a window list's entry by its
# place, or what else holds it; and whether it is marked.
FOCUS = engines.sibling("key_focus.js")
NAMED = {"Tab": Keys.TAB, "Space": Keys.SPACE, "Enter": Keys.ENTER, "Escape": Keys.ESCAPE,
         "PageUp": Keys.PAGE_UP, "PageDown": Keys.PAGE_DOWN, "ArrowRight": Keys.ARROW_RIGHT,
         "ArrowLeft": Keys.ARROW_LEFT, "ArrowDown": Keys.ARROW_DOWN, "ArrowUp": Keys.ARROW_UP}


def press(driver, keys):
    chain = ActionChains(driver)
    if keys.startswith("Shift+"):
        chain.key_down(Keys.SHIFT).send_keys(NAMED[keys[6:]]).key_up(Keys.SHIFT)
    else:
        chain.send_keys(NAMED.get(keys, keys))
    chain.perform()


driver = engines.start(ENGINE, 1366, 768)
failures = []
presses = 0
try:
    driver.get("file://" + PAGE)
    engines.chromium.wait_for(driver, "return !!(window.WavesDom && WavesDom.program)", 20)
    driver.execute_script(engines.sibling("user.js"))
    name, _ = driver.execute_script(FOCUS)
    if name != LESSON["first"]:
        failures.append("the first focus: %s" % name)
    for number, step in enumerate(LESSON["steps"]):
        time.sleep(step.get("wait", 0) / 1000)
        for _ in range(step.get("times", 1)):
            press(driver, step["keys"])
            presses += 1
            name, marked = driver.execute_script(FOCUS)
            # A browser refusing the clipboard shows the link in a box to copy by
            # hand, focused: Escape leaves it for the control that made it.
            if step.get("copyBox") and name == "w-copy":
                press(driver, "Escape")
                presses += 1
                name, marked = driver.execute_script(FOCUS)
            if name != step["focus"] or not marked:
                failures.append("step %d (%s): focus on %r%s, not %r" % (
                    number + 1, step["keys"], name, "" if marked else " unmarked", step["focus"]))
        if "then" in step:
            time.sleep(0.1)
            if driver.execute_script("return !!(%s)" % step["then"]) is not True:
                failures.append("step %d (%s): %s" % (number + 1, step["keys"], step["then"]))
        if failures:
            break
finally:
    driver.quit()
print("[ figures ] %s: a whole lesson by keys, %d presses" % (ENGINE, presses))
engines.report(ENGINE, failures, "a whole lesson by keys")
