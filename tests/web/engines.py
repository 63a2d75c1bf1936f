"""The browser engines the tests run in, each from Debian's packages, nothing
downloaded: Chromium (with its driver, see chromium.py) and WebKitGTK, the
engine of Safari (with WebKitWebDriver and its MiniBrowser, under the X
display the test command provides). Firefox ESR is driven over WebDriver BiDi
from node (firefox.mjs), since its WebDriver is not packaged."""
import glob
import subprocess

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
