"""The browser engines the tests run in, each from Debian's packages, nothing
downloaded: Chromium (with its driver, see chromium.py) and WebKitGTK, the
engine of Safari (with WebKitWebDriver and its MiniBrowser, under the X
display the test command provides). Firefox ESR is driven over WebDriver BiDi
from node (firefox.mjs), since its WebDriver is not packaged."""
import glob
import subprocess
import time

from selenium import webdriver

import chromium


def webkit(width, height):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver."""
    options = webdriver.WebKitGTKOptions()
    browsers = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    if not browsers:
        raise RuntimeError("no WebKitGTK MiniBrowser (package libwebkit2gtk-4.1-0)")
    options.binary_location = browsers[-1]
    options.add_argument("--automation")
    options.add_argument("--geometry=%dx%d" % (width, height))
    service = webdriver.WebKitGTKService if hasattr(webdriver, "WebKitGTKService") else None
    if service is not None:
        return webdriver.WebKitGTK(options=options, service=service("/usr/bin/WebKitWebDriver"))
    return webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)


def start(engine, width=1366, height=768):
    if engine == "chromium":
        return chromium.start(width, height)
    if engine == "webkit":
        return webkit(width, height)
    raise ValueError(engine)
