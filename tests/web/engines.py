"""The browser engines the tests run in, each from Debian's packages, nothing
downloaded: Chromium (with its driver, see chromium.py) and WebKitGTK, the
engine of Safari (with WebKitWebDriver and its MiniBrowser, under the X
display the test command provides). Firefox ESR is driven over WebDriver BiDi
from node (firefox.mjs), since its WebDriver is not packaged."""
import glob
import os
import subprocess
import sys

from selenium import webdriver

import chromium


def webkit(width, height):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, which is started
    here and reached at 127.0.0.1 (a minimal root has no name "localhost")."""
    browsers = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    if not browsers:
        raise RuntimeError("no WebKitGTK MiniBrowser (package libwebkit2gtk-4.1-0)")
    port = chromium.free_port()
    driver_process = subprocess.Popen(
        ["/usr/bin/WebKitWebDriver", "--host=127.0.0.1", "--port=%d" % port],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        chromium.wait_for_port(port, driver_process)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = browsers[-1]
        options.add_argument("--automation")
        options.add_argument("--geometry=%dx%d" % (width, height))
        driver = webdriver.Remote(command_executor="http://127.0.0.1:%d" % port, options=options)
    except BaseException:
        driver_process.kill()
        raise
    chromium.quit_with(driver, [driver_process])
    return driver


def start(engine, width=1366, height=768):
    if engine == "chromium":
        return chromium.start(width, height)
    if engine == "webkit":
        return webkit(width, height)
    raise ValueError(engine)


def page_and_engine(node_script):
    """A test's command line, ENGINE PAGE.html: in Firefox the test's node
    script runs it (and this process ends with its result); otherwise the
    engine and the page's absolute path."""
    engine, page = sys.argv[1], os.path.abspath(sys.argv[2])
    if engine == "firefox":
        here = os.path.dirname(os.path.abspath(__file__))
        sys.exit(subprocess.run(["node", os.path.join(here, node_script), page]).returncode)
    return engine, page


def report(engine, failures, what):
    """Prints the failures and ends the test with its result."""
    for failure in failures:
        print("FAIL (%s): %s" % (engine, failure))
    print("%s: %s, %d failures" % (engine, what, len(failures)))
    sys.exit(1 if failures else 0)


def sibling(name):
    """The text of a file beside the tests (a lesson's steps, a script to run in the page)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name),
              encoding="utf-8") as f:
        return f.read()
