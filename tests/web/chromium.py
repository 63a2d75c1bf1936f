"""Debian's Chromium, headless, driven by Selenium: for the browser tests and
the browser measurements. Nothing is downloaded: the browser and its driver
are Debian's."""
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


def start(width, height):
    options = Options()
    for arg in ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--force-device-scale-factor=1",
                "--user-data-dir=" + tempfile.mkdtemp(prefix="waves-chromium-"),
                "--window-size=%d,%d" % (width, height)]:
        options.add_argument(arg)
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
