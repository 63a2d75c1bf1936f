#!/usr/bin/python3
"""The in-page suite (suite.js) in Chromium, WebKitGTK or Firefox ESR, from
file://. Firefox is driven from node (firefox.mjs); the others from here.

Usage: test_engines.py chromium|webkit|firefox PAGE.html NATIVE_CHAIN_TRACE [WIDTHxHEIGHT]

A size smaller than the designed window (700x560) runs it on the small
screen's layout."""
import json
import tempfile
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402

ENGINE, PAGE, CHAIN_TRACE = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
WIDTH, HEIGHT = (int(n) for n in (sys.argv[4] if len(sys.argv) > 4 else "1366x768").split("x"))
FRAME = 120


def expected():
    """The spacing and the positions of frame FRAME, from the native engine."""
    rows = subprocess.run([CHAIN_TRACE, "--frames", str(FRAME)], capture_output=True, text=True,
                          check=True).stdout.splitlines()[1:]
    cells = [line.split(",") for line in rows]
    spacing = float(cells[0][2])
    positions = [float(c[2]) for c in cells if int(c[0]) == FRAME]
    return {"spacing": spacing, "frame": FRAME, "positions": positions}


if ENGINE == "firefox":
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(expected(), f)
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(subprocess.run(["node", os.path.join(here, "firefox.mjs"), PAGE, f.name, str(WIDTH),
                             str(HEIGHT)]).returncode)

here = os.path.dirname(os.path.abspath(__file__))
suite = "".join(open(os.path.join(here, name), encoding="utf-8").read()
                for name in ("user.js", "suite.js"))
driver = engines.start(ENGINE, WIDTH, HEIGHT)
try:
    driver.set_script_timeout(120)
    driver.get("file://" + PAGE)
    engines.chromium.wait_for(driver, "return !!(window.WavesDom && WavesDom.program)", 20)
    driver.execute_script(suite)
    # The results come back as one JSON string: WebKit's driver now and then
    # could not parse a returned array ("Could not parse script result").
    failures = json.loads(driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "wavesSuite(arguments[0]).then(f => done(JSON.stringify(f)),"
        " e => done(JSON.stringify(['the suite stopped: ' + e])));",
        expected()))
    # The page opened with a lesson in its address: the read-outs it says.
    user = open(os.path.join(here, "user.js"), encoding="utf-8").read()
    for row in json.load(open(os.path.join(here, "lessons.json"), encoding="utf-8")):
        driver.get("about:blank")
        driver.get("file://" + PAGE + "#" + row["lesson"])
        engines.chromium.wait_for(driver, "return !!(window.WavesDom && WavesDom.program)", 20)
        driver.execute_script(user)
        failures += json.loads(driver.execute_script(
            "return JSON.stringify(wavesUser.lessonFailures(arguments[0]))", row))
finally:
    driver.quit()
engines.report(ENGINE, failures, "in-page suite")
