#!/usr/bin/python3
"""Contrast in the page, in the states a lesson passes through (the
introduction, the simulation at rest, paused with probes and the graph, the
projector view, Arabic, a phone): every text at least 4.5 : 1 against what
lies behind it, every control's boundary and every focus ring at least 3 : 1,
from the computed styles (contrast.js); the focus ring reached by Tab on
every control. The option's circle and the scroll bar's ring are measured
from a screenshot too. Prints the least figure of each kind.

Usage: test_contrast.py PAGE.html"""
import os
import struct
import sys
import zlib

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import chromium  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
CONTRAST = open(os.path.join(HERE, "contrast.js"), encoding="utf-8").read()
NEEDS = {"text": 4.5, "boundary": 3.0, "ring": 3.0, "circle": 3.0}
failures = []
least = {}


def luminance(c):
    def f(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * f(c[0]) + 0.7152 * f(c[1]) + 0.0722 * f(c[2])


def ratio(a, b):
    x, y = sorted((luminance(a), luminance(b)), reverse=True)
    return (x + 0.05) / (y + 0.05)


def note(state, kind, what, value):
    if value < least.get(kind, (99,))[0]:
        least[kind] = (value, "%s, %s" % (state, what))
    if value < NEEDS[kind]:
        failures.append("%s: %s %s at %.2f : 1" % (state, kind, what, value))


def measure(driver, state, rings=True):
    for kind, what, value in driver.execute_script(CONTRAST, "all"):
        note(state, kind, what, value)
    if not rings:
        return
    seen = set()
    for _ in range(40):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        kind, what, value = driver.execute_script(CONTRAST, "ring")[0]
        if what in seen or what == "BODY":  # round, or out of the page
            break
        seen.add(what)
        note(state, kind, what, value)


class Screenshot:
    """The page as the browser shows it: a PNG (8 bits, RGB or RGBA) read
    without a library, pixel by pixel."""

    def __init__(self, png):
        pos, data = 8, b""
        while pos < len(png):
            length, kind = struct.unpack(">I4s", png[pos:pos + 8])
            body = png[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, color = struct.unpack(">IIBB", body[:10])
                assert depth == 8 and color in (2, 6), "an 8-bit RGB(A) screenshot"
                self.step = 3 if color == 2 else 4
            elif kind == b"IDAT":
                data += body
            pos += 12 + length
        raw, stride, rows, prior = zlib.decompress(data), self.width * self.step, [], None
        for y in range(self.height):
            line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
            kind, row = line[0], bytearray(line[1:])
            prior = prior or bytearray(stride)
            for i in range(stride):
                a = row[i - self.step] if i >= self.step else 0
                b, c = prior[i], prior[i - self.step] if i >= self.step else 0
                if kind == 1:
                    row[i] = (row[i] + a) & 255
                elif kind == 2:
                    row[i] = (row[i] + b) & 255
                elif kind == 3:
                    row[i] = (row[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(row)
            prior = row
        self.rows = rows

    def getpixel(self, at):
        x, y = at
        k = x * self.step
        return tuple(self.rows[y][k:k + 3])


def screenshot(driver):
    return Screenshot(driver.get_screenshot_as_png())


def box(driver, script):
    return [round(v) for v in driver.execute_script(
        "const r = (%s).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]"
        % script)]


def open_page(width, height, lesson=""):
    driver = chromium.start(width, height)
    driver.get("file://" + PAGE + ("#" + lesson if lesson else ""))
    chromium.wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
    driver.execute_script(open(os.path.join(HERE, "user.js"), encoding="utf-8").read())
    return driver


def main():
    for state, lesson, size in [("introduction", "", (1366, 768)),
                                ("Arabic", "lang=ar", (1366, 768))]:
        driver = open_page(*size, lesson)
        try:
            measure(driver, state)
        finally:
            driver.quit()
    for state, lesson, size in [("at rest", "c1=0.05", (1366, 768)),
                                ("paused", "frame=150&probes=17,30&graph=on", (1366, 768)),
                                ("projector", "frame=120&view=projector", (1366, 768)),
                                ("phone", "frame=120", (390, 844))]:
        driver = open_page(*size, lesson)
        try:
            if state == "at rest":
                driver.execute_script("wavesUser.control('Command4').click()")
            chromium.wait_for(driver, "return !!wavesUser.control('diafor')")
            measure(driver, state, rings=state != "phone")
            if state == "paused":
                # The option's circle, drawn by the browser: its darkest ring
                # of pixels against the window's grey.
                image = screenshot(driver)
                left, top, right, bottom = box(
                    driver, "wavesUser.control('elefthero1').querySelector('input')")
                pixels = [image.getpixel((x, y)) for x in range(left, right)
                          for y in range(top, bottom)]
                darkest = min(pixels, key=luminance)
                note(state, "circle", "FREE END", ratio(darkest, (239, 239, 239)))
                # The scroll bar's ring, seen round the bar clear of its arrows.
                driver.execute_script("wavesUser.control('cmeso1').focus()")
                ActionChains(driver).send_keys(Keys.ARROW_RIGHT, Keys.ARROW_LEFT).perform()
                image = screenshot(driver)
                left, top, right, bottom = box(driver, "wavesUser.control('cmeso1')")
                ring = image.getpixel(((left + right) // 2, bottom + 1))
                note(state, "ring", "c1's bar (screenshot)", ratio(ring, (239, 239, 239)))
        finally:
            driver.quit()
    for kind, (value, where) in sorted(least.items()):
        print("[ figures ] least %s contrast %.2f : 1 (%s), needs %.1f" % (kind, value, where,
                                                                            NEEDS[kind]))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
