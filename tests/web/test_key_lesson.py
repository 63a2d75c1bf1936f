#!/usr/bin/python3
"""A whole lesson by keys only (key_lesson.json), with real key presses, in
Chromium or WebKitGTK (Selenium) or Firefox ESR (key_lesson.mjs, over BiDi).
After every key the focus must be on the control the lesson expects and
marked as the keyboard's (:focus-visible); what the page shows is checked
where the lesson says. Prints the number of presses.

Usage: test_key_lesson.py chromium|webkit|firefox PAGE.html"""
import json
import os
import subprocess
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engines  # noqa: E402

ENGINE, PAGE = sys.argv[1], os.path.abspath(sys.argv[2])
if ENGINE == "firefox":
    sys.exit(subprocess.run(["node", os.path.join(HERE, "key_lesson.mjs"), PAGE]).returncode)

LESSON = json.load(open(os.path.join(HERE, "key_lesson.json"), encoding="utf-8"))
# Where the focus is: a control's designed name, a window list's entry by its
# place, or what else holds it; and whether it is marked.
FOCUS = open(os.path.join(HERE, "key_focus.js"), encoding="utf-8").read()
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
    driver.execute_script(open(os.path.join(HERE, "user.js"), encoding="utf-8").read())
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
for failure in failures:
    print("FAIL (%s): %s" % (ENGINE, failure))
print("[ figures ] %s: a whole lesson by keys, %d presses" % (ENGINE, presses))
sys.exit(1 if failures else 0)
