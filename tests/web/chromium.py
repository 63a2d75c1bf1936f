"""Debian's Chromium, headless, driven by Selenium: for the browser tests and
the browser measurements; and the helpers every Selenium test shares. Nothing
is downloaded: the browser and its driver are Debian's.

The browser is started here and its driver attached to it at 127.0.0.1,
never by the name "localhost": a minimal root (no /etc/hosts) has no such
name, and the driver would not find the browser it started itself."""
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return
        if process.poll() is not None:
            raise RuntimeError("%s exited" % process.args[0])
        time.sleep(0.05)
    raise RuntimeError("%s did not listen on port %d" % (process.args[0], port))


def start(width, height, languages=None):
    """languages: the browser's, most preferred first ("el-GR,el"), as its
    settings give them; the system's otherwise."""
    devtools = free_port()
    extra = ["--lang=" + languages.split(",")[0], "--accept-lang=" + languages] if languages else []
    browser = subprocess.Popen(
        ["/usr/bin/chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--force-device-scale-factor=1",
         "--user-data-dir=" + tempfile.mkdtemp(prefix="waves-chromium-"),
         "--window-size=%d,%d" % (width, height),
         "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=%d" % devtools]
        + extra + ["about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port = free_port()
    driver_process = subprocess.Popen(["/usr/bin/chromedriver", "--port=%d" % port],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for_port(devtools, browser)
        wait_for_port(port, driver_process)
        options = Options()
        options.debugger_address = "127.0.0.1:%d" % devtools
        driver = webdriver.Remote(command_executor="http://127.0.0.1:%d" % port, options=options)
    except BaseException:
        browser.kill()
        driver_process.kill()
        raise
    driver.browser_process = browser
    quit_with(driver, [browser, driver_process])
    return driver


def quit_with(driver, processes):
    """driver.quit() also ends the processes a test started for it."""
    quit_session = driver.quit

    def quit_all():
        try:
            quit_session()
        finally:
            for process in processes:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()

    driver.quit = quit_all


def wait_for(driver, script, seconds=10):
    """Runs script in the page until it returns something true; that value."""
    end = time.time() + seconds
    while time.time() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.01)
    raise AssertionError("timed out waiting for: " + script)
