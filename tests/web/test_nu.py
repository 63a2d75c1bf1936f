#!/usr/bin/python3
"""The live page through the Nu HTML checker: the page as it stands with both
windows made, a run paused with the lesson tools' read-outs and the graph
shown, saved from Chromium and checked with no error allowed.

Usage: test_nu.py PAGE.html VNU_JAR"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from chromium import wait_for  # noqa: E402

PAGE, VNU = os.path.abspath(sys.argv[1]), sys.argv[2]
USER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "user.js"),
            encoding="utf-8").read()

driver = chromium.start(1366, 900)
try:
    driver.get("file://" + PAGE)
    wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
    driver.execute_script(USER)
    driver.execute_script("wavesUser.control('Command4').click()")
    wait_for(driver, "return wavesUser.painted(1) > 0")
    driver.execute_script("wavesUser.control('diafor').click()")
    time.sleep(4.5)  # past the measuring frames: the measured read-out is shown
    driver.execute_script("wavesUser.control('lessonPause').click();"
                          "wavesUser.control('lessonGraph').click();")
    shown = driver.execute_script(
        "return ['lessonFrame', 'lessonMeasured'].map(n => wavesUser.control(n).style.display)")
    html = "<!DOCTYPE html>\n" + driver.execute_script("return document.documentElement.outerHTML")
finally:
    driver.quit()

with tempfile.NamedTemporaryFile("w", suffix=".html", delete=False, encoding="utf-8") as f:
    f.write(html)
result = subprocess.run(["java", "-jar", VNU, "--errors-only", "--format", "text", f.name],
                        capture_output=True, text=True)
os.unlink(f.name)
report = (result.stdout + result.stderr).strip()
print(report or "no errors")
failed = result.returncode != 0 or shown != ["", ""]
if shown != ["", ""]:
    print("FAIL: the tools' read-outs were not shown: %s" % shown)
print("Nu HTML checker on the live page: %s" % ("FAIL" if failed else "ok"))
sys.exit(1 if failed else 0)
