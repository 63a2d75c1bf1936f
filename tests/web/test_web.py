#!/usr/bin/python3
"""The browser edition in headless Chromium, opened from file:// as a teacher
opens it: texts, the chain on the canvas, a run against the engine's frames,
the read-outs shared with the desktop tests, the keyboard, the accessible
names, the lesson tools and the end.

Usage: test_web.py PAGE.html NATIVE_CHAIN_TRACE TESTS_DIR
"""
import csv
import decimal
import io
import math
import os
import re
import subprocess
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from chromium import wait_for  # noqa: E402

PAGE, CHAIN_TRACE, TESTS = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


USER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "user.js"),
            encoding="utf-8").read()
SIMULATION = "YOU CAN MAKE 2 MEDIA"


def browser(width=1366, height=900):
    driver = chromium.start(width, height)
    driver.get("file://" + PAGE)
    wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
    driver.execute_script(USER)
    return driver


def control(driver, name):
    """The control with this designed name, in the window in front."""
    return driver.execute_script("return wavesUser.control(arguments[0])", name)


def text(driver, name):
    el = control(driver, name)
    return el.get_attribute("value") if el.tag_name == "input" else el.text


# Sets a scroll bar's value as a user does: drags its thumb there and lets go.
def set_scroll(driver, name, value):
    driver.execute_script("wavesUser.drag(arguments[0], arguments[1])", name, value)


def scroll_value(driver, name):
    return int(control(driver, name).get_attribute("aria-valuenow"))


def clock(driver):
    return driver.execute_script("return wavesUser.clock()")


def canvas_row(driver, row):
    """One row of the simulation window's canvas: [(r, g, b)] for every device pixel."""
    data = driver.execute_script("""
        const c = wavesUser.canvasOf(arguments[1]).canvas;
        const d = c.getContext('2d').getImageData(0, arguments[0], c.width, 1).data;
        return Array.from(d);""", row, SIMULATION)
    return [tuple(data[i:i + 3]) for i in range(0, len(data), 4)]


def graph_pixels(driver):
    """Pixels of the graph's two curve colours in the lower half of the canvas."""
    return driver.execute_script("""
        const c = wavesUser.canvasOf(arguments[0]).canvas;
        const top = Math.floor(c.height / 2);
        const d = c.getContext('2d').getImageData(0, top, c.width, c.height - top).data;
        let n = 0;
        for (let i = 0; i < d.length; i += 4) {
          if ((d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 200) ||
              (d[i] === 210 && d[i + 1] === 105 && d[i + 2] === 0)) n++;
        }
        return n;""", SIMULATION)


def canvas_size(driver):
    return driver.execute_script(
        "const c = wavesUser.canvasOf(arguments[0]); return [c.width, c.height, c.ratio];",
        SIMULATION)


# The window made n-th has been painted (the windows are counted from 0).
def wait_shown(driver, n):
    wait_for(driver, "return wavesUser.painted(%d) > 0" % n)


def close_front(driver):
    driver.execute_script(
        "wavesUser.front().querySelector('[aria-label=\"close the window\"]').click()")


def column(x, width):
    return math.floor((x + 45.0) * width / 1128.0 + 0.5)


def row_of(y, height):
    return math.floor((0.62 - y) * height / 0.92 + 0.5)


def f32(x):
    import struct
    return struct.unpack("f", struct.pack("f", x))[0]


# Whatever changed reaches the canvas with the next display frames, by itself.
def wait_painted(driver):
    driver.execute_async_script("wavesUser.frames(3).then(arguments[arguments.length - 1])")


RED, GREEN, BLACK, MAGENTA = (255, 0, 0), (0, 255, 0), (0, 0, 0), (255, 0, 255)


def bar_colour(i):
    return RED if i < 30 else GREEN if i == 30 else BLACK


def check_bars(driver, positions, when):
    width, height, ratio = canvas_size(driver)
    bar_row = row_of(f32(0.92 / 6.0), height) + 100
    pixels = canvas_row(driver, int(bar_row * ratio))
    wrong = [i for i in range(60)
             if pixels[int(column(f32(positions[i]), width) * ratio)] != bar_colour(i)]
    check(not wrong, "%s: bars %s not where the frame puts them" % (when, wrong[:5]))


def engine_frames():
    out = subprocess.run([CHAIN_TRACE, "--frames", "600"], capture_output=True, text=True,
                         check=True).stdout
    frames = {}
    for r in csv.DictReader(io.StringIO(out)):
        frames.setdefault(int(r["frame"]), [0.0] * 61)[int(r["particle"])] = float(r["position"])
    return frames


def test_introduction_and_names(driver):
    check(driver.title == "SORMELIC WAVES", "page title")
    # Its own icon, inside the page (no request that fails), and a description
    # for the learning platform that lists it.
    icon = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const link = document.querySelector('link[rel=icon]');
        const img = new Image();
        img.onload = () => done([link.href.slice(0, 19), img.naturalWidth]);
        img.onerror = () => done([link.href.slice(0, 19), 0]);
        img.src = link.href;""")
    check(icon[0] == "data:image/svg+xml," and icon[1] > 0, "the page's icon draws: %s" % icon)
    description = driver.execute_script(
        "return document.querySelector('meta[name=description]').content")
    check("reflected and transmitted" in description, "a description: %r" % description)
    texts = {
        "Label1": "In this software the behaviour of sormelic waves is examined for 2 cases: "
                  "a)fixed end  b)free end",
        "Label2": "a) End Fixed",
        "Label3": "b) End Free",
        "Label4": "Press \"Next\". You can change the speed of the waves so you can have 2 "
                  "media. (If the velocity is the same then you have only one medium)",
        "Command4": "NEXT",
        "Command3": "END",
    }
    for name, expected in texts.items():
        got = control(driver, name).get_attribute("textContent")
        check(got == expected, "introduction %s reads %r" % (name, got))
    places = {"Label1": (24, 96, 489, 81), "Command4": (128, 40, 65, 33),
              "Command3": (192, 40, 81, 33)}
    for name, (left, top, w, h) in places.items():
        el = control(driver, name)
        got = tuple(int(el.value_of_css_property(p)[:-2]) for p in ("left", "top", "width", "height"))
        check(got == (left, top, w, h), "%s at %s, designed %s" % (name, got, (left, top, w, h)))
    family = control(driver, "Label1").value_of_css_property("font-family")
    check("Times New Roman" in family and "Liberation Serif" in family, "serif: " + family)
    focused = driver.switch_to.active_element.get_attribute("data-name")
    check(focused == "Command4", "NEXT has the focus first, not %s" % focused)


def test_chain_at_rest(driver):
    control(driver, "Command4").click()
    wait_shown(driver, 1)
    spacing = 95.0 / 7.0
    width, height, ratio = canvas_size(driver)
    check_bars(driver, [(i + 1) * spacing for i in range(61)], "at rest")
    top = canvas_row(driver, 2)
    missing = [k for k in range(1, 62)
               if not any(canvas_row(driver, y)[int(column(f32(k * spacing), width) * ratio)]
                          == MAGENTA for y in range(0, 6))]
    check(not missing, "guides missing at %s" % missing[:5])
    check(top[0] != MAGENTA, "no guide at the left edge")
    check(text(driver, "Label1") == "c1= 0.05" and text(driver, "Label2") == "c2= 0.30",
          "coefficient read-outs on entering")
    names = {"cmeso1": "c1", "cmesso2": "c2", "platos": "amplitude of the pulse",
             "Text1": "amplitude ratios",
             "lessonFrameBack": "frame back", "lessonFrameForward": "frame forward"}
    for name, spoken in names.items():
        got = control(driver, name).get_attribute("aria-label")
        check(got == spoken, "%s is spoken as %r" % (name, got))
    # Values spoken as shown; the read-outs are text, the measurement
    # announced; the drawing named.
    spoken = {"cmeso1": "0.05", "cmesso2": "0.30", "platos": "0.17"}
    for name, value in spoken.items():
        got = control(driver, name).get_attribute("aria-valuetext")
        check(got == value, "%s's value is spoken %r, as shown" % (name, got))
    set_scroll(driver, "cmeso1", 123)
    check(control(driver, "cmeso1").get_attribute("aria-valuetext") == "1.23",
          "and after a change")
    set_scroll(driver, "cmeso1", 5)
    for name in ("lessonFrame", "lessonMeasured", "Label1"):
        check(control(driver, name).get_attribute("aria-label") is None,
              "%s speaks its own text" % name)
    check(control(driver, "lessonMeasured").get_attribute("role") == "status",
          "the measurement is announced")
    canvas = driver.execute_script(
        "const c = wavesUser.canvasOf(arguments[0]).canvas;"
        "return [c.getAttribute('role'), c.getAttribute('aria-label')];", SIMULATION)
    check(canvas[0] == "img" and "61 particles" in (canvas[1] or ""), "the drawing: %s" % canvas)
    # Named by their captions, which change: no name of their own.
    for name in ("lessonPause", "lessonSpeed", "lessonGraph"):
        check(control(driver, name).get_attribute("aria-label") is None,
              "%s is named by its caption" % name)
    for name in ("stathero1", "elefthero1"):
        label = control(driver, name).text
        check(label in ("FIXED END", "FREE END"), "option %s reads %r" % (name, label))


def test_run_against_the_engine(driver, frames):
    control(driver, "diafor").click()
    time.sleep(1.0)
    control(driver, "Command4").click()
    shown = clock(driver) - 1
    check(30 <= shown <= 600, "the animation ran: clock %d after a second" % (shown + 1))
    wait_painted(driver)
    check_bars(driver, frames[shown], "after STOP at frame %d" % shown)
    # START again starts over from the pulse.
    # (Read a moment after the click: on a loaded machine a few frames pass.)
    control(driver, "diafor").click()
    check(clock(driver) < 30 <= shown, "START starts over: clock %d" % clock(driver))
    control(driver, "Command4").click()


def test_readouts(driver):
    control(driver, "diafor").click()
    control(driver, "Command4").click()
    for line in open(TESTS + "/readout_steps.tsv", encoding="utf-8"):
        if not line.strip() or line.startswith("#"):
            continue
        bar, value, label, label_text, ratios = line.rstrip("\n").split("\t")
        set_scroll(driver, bar, int(value))
        got = text(driver, label)
        check(got == label_text, "%s=%s: %s reads %r" % (bar, value, label, got))
        if ratios != "-":
            got = text(driver, "Text1")
            check(got == ratios, "%s=%s: ratios read %r" % (bar, value, got))


def test_lesson_tools(driver, frames):
    control(driver, "diafor").click()
    time.sleep(0.3)
    control(driver, "lessonPause").click()
    check(control(driver, "lessonPause").text == "CONTINUE", "PAUSE turns into CONTINUE")
    before = clock(driver)
    for _ in range(3):
        control(driver, "lessonFrameForward").click()
    check(clock(driver) == before + 3, "FRAME FORWARD computes one frame a press")
    wait_painted(driver)
    check_bars(driver, frames[before + 2], "stepped to frame %d" % (before + 2))
    control(driver, "lessonFrameBack").click()
    control(driver, "lessonFrameBack").click()
    control(driver, "lessonFrameBack").click()
    control(driver, "lessonFrameBack").click()
    check(clock(driver) == before - 1, "FRAME BACK goes back")
    control(driver, "lessonGraph").click()
    wait_painted(driver)
    check(graph_pixels(driver) > 50, "the graph is shown")
    check(control(driver, "lessonGraph").text == "HIDE GRAPH", "graph button caption")
    control(driver, "lessonPause").click()
    time.sleep(0.3)
    check(clock(driver) > before + 5, "CONTINUE goes on")
    control(driver, "Command4").click()


def shown_two_decimals(x):
    """A number as the read-outs show it: the exact value rounded, a half away from zero."""
    d = decimal.Decimal(abs(x)).quantize(decimal.Decimal("0.01"), rounding=decimal.ROUND_HALF_UP)
    return ("-" if x < 0 and d != 0 else "") + str(d)


PROBE_COLOURS = """
        const c = wavesUser.canvasOf(arguments[0]).canvas;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let violet = 0, teal = 0;
        for (let i = 0; i < d.length; i += 4) {
          if (d[i] === 140 && d[i + 1] === 0 && d[i + 2] === 170) violet++;
          if (d[i] === 0 && d[i + 1] === 130 && d[i + 2] === 130) teal++;
        }
        return [violet, teal];"""


def test_probes_against_the_engine():
    """Two probes read the engine's frames: stepped back from frame 200 to 0,
    each frame's read-out is chain-trace's position minus the rest place; the
    time graph draws both curves."""
    lesson = "end=free&frame=200&probes=17,30"
    out = subprocess.run([CHAIN_TRACE, "--lesson", lesson], capture_output=True, text=True,
                         check=True).stdout
    positions = {}
    for r in csv.DictReader(io.StringIO(out)):
        if int(r["particle"]) in (17, 30):
            positions[(int(r["frame"]), int(r["particle"]))] = float(r["position"])
    driver = browser()
    try:
        driver.get("about:blank")
        driver.get("file://" + PAGE + "#" + lesson)
        wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
        driver.execute_script(USER)
        wait_painted(driver)
        violet, teal = driver.execute_script(PROBE_COLOURS, SIMULATION)
        # The marks are 7-pixel squares; the curves run over 200 frames.
        check(violet > 150 and teal > 150,
              "the time graph's curves: %d violet, %d teal pixels" % (violet, teal))
        shown = driver.execute_script("""
            const out = [];
            for (let f = 200; f >= 0; --f) {
              out.push(wavesUser.text('lessonProbes'));
              wavesUser.control('lessonFrameBack').click();
            }
            return out;""")
        wrong = []
        for i, text in enumerate(shown):
            frame = 200 - i
            lines = text.split("\n")
            if len(lines) < 2:
                wrong.append((frame, text, "two probes' lines"))
            for line, particle in zip(lines, (17, 30)):
                d = positions[(frame, particle)] - positions[(0, particle)]
                want = "particle %d: %s" % (particle, shown_two_decimals(d))
                if not (line + " ").startswith(want + " "):
                    wrong.append((frame, line, want))
        check(not wrong, "probes against chain-trace: %s" % wrong[:3])
        print("probes: 201 frames of two probes read as chain-trace's", flush=True)
    finally:
        driver.quit()


FOCUS = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "key_focus.js"),
             encoding="utf-8").read()


def keys(driver, *names, shift=False):
    chain = ActionChains(driver)
    if shift:
        chain.key_down(Keys.SHIFT)
    chain.send_keys(*names)
    if shift:
        chain.key_up(Keys.SHIFT)
    chain.perform()


def focused(driver):
    return driver.execute_script(FOCUS)[0]


def tab_cycle(driver, steps):
    order = []
    for _ in range(steps):
        keys(driver, Keys.TAB)
        order.append(focused(driver))
    return order


# Tab goes as a reader reads each window, in English and in Arabic (each
# line, each row of tools, from the right): the window's own controls, the
# tools, END (which ends the program) last, then the title bar's window list
# and close button. The option pair is one stop, at the end chosen.
def test_tab_order_is_reading_order():
    tools = ["lessonSpeed", "lessonGraph", "lessonProjector", "lessonFullScreen", "lessonLink",
             "lessonData", "lessonPicture", "lessonProbe", "lessonIntroduction"]
    for lesson, intro, simulation in [
            ("", ["languageList", "Command3", "task0", "w-close"],
             ["Text1", "stathero1", "cmeso1", "Command4", "diafor", "cmesso2", "platos",
              "Command5"] + tools + ["lessonSource", "lessonWidth", "lessonDamping",
                                     "lessonEnergy", "lessonPredict", "lessonWhere", "lessonSpeak",
                                     "lessonSound", "Command6", "task0", "task1", "w-close"]),
            ("lang=ar", ["Command3", "task0", "w-close"],
             ["stathero1", "Text1", "diafor", "Command4", "cmeso1", "cmesso2", "Command5",
              "platos", "lessonData", "lessonLink", "lessonFullScreen", "lessonProjector",
              "lessonGraph", "lessonSpeed", "lessonIntroduction", "lessonProbe", "lessonPicture",
              "lessonWidth", "lessonSource", "lessonDamping", "lessonPredict", "lessonEnergy", "lessonSound", "lessonSpeak", "lessonWhere",
              "Command6", "task0", "task1", "w-close"])]:
        driver = chromium.start(1366, 768)
        try:
            driver.get("file://" + PAGE + ("#" + lesson if lesson else ""))
            wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
            driver.execute_script(USER)
            check(focused(driver) == "Command4", "%s: NEXT first" % lesson)
            got = tab_cycle(driver, len(intro))
            check(got == intro, "%s: the introduction's order from NEXT %s" % (lesson, got))
            control(driver, "Command4").click()
            wait_shown(driver, 1)
            check(focused(driver) == "diafor", "%s: START first" % lesson)
            driver.execute_script(
                "const c = wavesUser.control(arguments[0]);"
                "(c.querySelector('input') || c).focus()", simulation[0])
            got = [focused(driver)] + tab_cycle(driver, len(simulation) - 1)
            check(got == simulation, "%s: the simulation's order %s" % (lesson, got))
        finally:
            driver.quit()


# The keys of the scroll bars: lying down, up is more (as on a slider); the
# amplitude's bar standing upright keeps up on the screen. A tool disabled
# with the focus on it hands the focus to the control before it; a window
# brought forward gives the focus back where it was.
def test_keys_and_where_the_focus_goes():
    driver = browser()
    try:
        keys(driver, Keys.SPACE)  # NEXT
        wait_shown(driver, 1)
        keys(driver, Keys.TAB, shift=True)
        keys(driver, Keys.TAB, shift=True)
        check(focused(driver) == "cmeso1", "on c1: %s" % focused(driver))
        keys(driver, Keys.PAGE_UP)
        check(text(driver, "Label1") == "c1 = 0.15", "Page Up raises c1: " + text(driver, "Label1"))
        keys(driver, Keys.ARROW_UP)
        check(scroll_value(driver, "cmeso1") == 16, "Up raises c1")
        keys(driver, Keys.ARROW_DOWN, Keys.PAGE_DOWN)
        check(scroll_value(driver, "cmeso1") == 5, "Down and Page Down lower it")
        keys(driver, Keys.END)
        check(scroll_value(driver, "cmeso1") == 200, "End on c1")
        keys(driver, Keys.HOME)
        check(scroll_value(driver, "cmeso1") == 1, "Home on c1")
        driver.execute_script("wavesUser.control('platos').focus()")
        keys(driver, Keys.ARROW_UP)
        check(scroll_value(driver, "platos") == 4, "Up on the amplitude moves its thumb up")
        keys(driver, Keys.PAGE_DOWN)
        check(scroll_value(driver, "platos") == 6, "Page Down on it, down")
        # Paused, the focus on FRAME BACK: K continues and disables it.
        control(driver, "diafor").click()
        time.sleep(0.3)
        keys(driver, "k")
        driver.execute_script("wavesUser.control('lessonFrameBack').focus()")
        keys(driver, "k")
        check(focused(driver) == "lessonPause", "from FRAME BACK to PAUSE: %s" % focused(driver))
        check(driver.execute_script("return document.activeElement.matches(':focus-visible')"),
              "and marked")
        keys(driver, "k")
        # Away to the introduction by its key and back by the window list.
        keys(driver, "i")
        check(focused(driver) == "Command4", "the introduction at NEXT: %s" % focused(driver))
        keys(driver, Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB)
        check(focused(driver) == "task1", "the simulation's entry: %s" % focused(driver))
        keys(driver, Keys.ENTER)
        check(focused(driver) == "lessonPause", "back where it was: %s" % focused(driver))
        check(control(driver, "lessonPause").text == "CONTINUE", "still paused")
        # Its own entry, chosen while it is in front: nothing moves the focus.
        for _ in range(40):
            if focused(driver) == "task1":
                break
            keys(driver, Keys.TAB)
        keys(driver, Keys.ENTER)
        check(focused(driver) == "task1", "its own entry keeps it: %s" % focused(driver))
        check(control(driver, "lessonPause").text == "CONTINUE", "and the run stays paused")
    finally:
        driver.quit()


# The end: a line that says so, focused and announced, and a way to start
# again; the introduction closed, its languages are one key away (I).
def test_the_end_and_starting_again():
    driver = browser()
    try:
        keys(driver, Keys.SPACE)
        wait_shown(driver, 1)
        keys(driver, "i")
        close_front(driver)
        check(focused(driver) == "diafor", "the simulation in front, at START: %s"
              % focused(driver))
        keys(driver, "i")
        check(focused(driver) == "Command4", "I opens the introduction again")
        keys(driver, Keys.TAB)
        check(focused(driver) == "languageList", "its languages")
        keys(driver, Keys.TAB)
        check(focused(driver) == "Command3", "END")
        keys(driver, Keys.ENTER)
        end = driver.find_element(By.ID, "ended")
        check(end.text == "The program has ended. Reload the page to start it again.",
              "END ends: %s" % end.text)
        check(driver.switch_to.active_element == end and end.get_attribute("role") == "alert",
              "the line has the focus and is announced")
        keys(driver, Keys.TAB)
        again = driver.switch_to.active_element
        check(again.text == "START AGAIN", "then a button to start again: %s" % again.text)
        keys(driver, Keys.ENTER)
        wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
        driver.execute_script(USER)
        check(control(driver, "Command4").text == "NEXT", "the program started again")
    finally:
        driver.quit()


# With two probes in a running chain nothing floods a screen reader: the
# probes' read-out is not live; what is announced in 5 s is counted and
# listed. A pause, a step and R tell the frame and the probes; LINK says
# what it did.
# SOUND through Web Audio: the samples the program hands the page, scheduled
# back to back as the page schedules them and rendered offline (no device
# needed), come out of Web Audio as they went in; a run with no probe is
# silent until the pulse reaches particle 17, then a tone; SPEAK hands each
# told text to the browser's speech with the program's language.
def test_sound_and_speech():
    driver = chromium.start(1366, 768)
    try:
        driver.get("file://" + PAGE)
        wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
        driver.execute_script(USER)
        driver.execute_script("""
            window.caught = [];
            const play = WavesDom.playSound;
            WavesDom.playSound = (s) => { window.caught.push(Array.from(s)); return play(s); };""")
        control(driver, "Command4").click()
        wait_shown(driver, 1)
        control(driver, "lessonSound").click()
        control(driver, "lessonSpeak").click()
        control(driver, "diafor").click()
        time.sleep(4)
        # A main thread that stalls (as a voice starting to speak makes it):
        # the tone runs out once or twice, then its lead covers such stalls.
        stalled = []
        for _ in range(6):
            driver.execute_script("const t = performance.now(); while (performance.now() - t < 150) {}")
            time.sleep(0.4)
            stalled.append(driver.execute_script("return WavesDom.sound.gaps.length"))
        print("[ figures ] gaps after each of six 150 ms stalls: %s" % stalled)
        check(stalled[-1] == stalled[-3] and stalled[-1] <= 4,
              "the tone's lead grows to cover a stalled main thread: %s" % stalled)
        control(driver, "lessonPause").click()
        result = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const chunks = window.caught.slice(1);
            const frames = chunks.reduce((n, c) => n + c.length / 2, 0);
            const offline = new OfflineAudioContext(2, frames, 48000);
            let at = 0;
            for (const c of chunks) {
              const b = offline.createBuffer(2, c.length / 2, 48000);
              const l = b.getChannelData(0), r = b.getChannelData(1);
              for (let i = 0; i < c.length / 2; ++i) { l[i] = c[2 * i] / 32768; r[i] = c[2 * i + 1] / 32768; }
              const src = offline.createBufferSource();
              src.buffer = b; src.connect(offline.destination); src.start(at / 48000);
              at += c.length / 2;
            }
            offline.startRendering().then((out) => {
              const l = out.getChannelData(0);
              let worst = 0, i = 0, quietUntil = -1, loudest = 0;
              for (const c of chunks) {
                for (let k = 0; k < c.length; k += 2, ++i) {
                  worst = Math.max(worst, Math.abs(l[i] - c[k] / 32768));
                  if (c[k] !== 0 && quietUntil < 0) quietUntil = i;
                  loudest = Math.max(loudest, Math.abs(c[k]));
                }
              }
              done({ chunks: chunks.length, frames, worst, quietUntil, loudest,
                     spoken: WavesDom.spoken.slice(0, 3), gaps: WavesDom.sound.gaps.slice(),
                     lead: WavesDom.sound.lead });
            });""")
        print("[ figures ] SOUND in Chromium: %d chunks (%d sample frames) rendered offline, "
              "largest difference %g; silent for %d frames, loudest %d; spoken %s"
              % (result["chunks"], result["frames"], result["worst"], result["quietUntil"],
                 result["loudest"], result["spoken"]))
        gaps = result["gaps"]
        print("[ figures ] the tone's gaps in 4 s with SPEAK on (a main thread that came late): "
              "%d, longest %.0f ms; its lead at the end %.0f ms"
              % (len(gaps), 1000 * max(gaps, default=0), 1000 * result["lead"]))
        check(0.08 <= result["lead"] <= 0.3, "the tone's lead within 80-300 ms: %g" % result["lead"])
        check(result["chunks"] >= 100, "a chunk a display tick: %d" % result["chunks"])
        check(result["worst"] < 1e-6, "Web Audio plays the samples as handed: %g" % result["worst"])
        # Particle 17 stays at rest until the foot of the pulse comes (its
        # front crosses half its level there near frame 80): about a second
        # of silence first.
        check(result["quietUntil"] > 30000, "silent at rest: %d" % result["quietUntil"])
        check(result["loudest"] > 5000, "a tone once the pulse passed: %d" % result["loudest"])
        spoken = result["spoken"]
        check(spoken and spoken[0]["tag"] == "en" and
              any(s["text"].startswith("frame 0: a pulse starts") for s in spoken),
              "SPEAK hands the events to the browser's speech: %s" % spoken)
    finally:
        driver.quit()


def test_announcements():
    driver = chromium.start(1366, 768)
    try:
        driver.get("file://" + PAGE + "#probes=17,30")
        wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
        driver.execute_script(USER)
        driver.execute_script("""
            window.told = [];
            new MutationObserver((changes) => {
              const seen = new Set();
              for (const c of changes) {
                const at = c.target.nodeType === 1 ? c.target : c.target.parentNode;
                const live = at.closest('[role=status],[role=alert],[aria-live]');
                if (!live || seen.has(live) || live.getAttribute('aria-live') === 'off') continue;
                seen.add(live);
                const text = live.textContent.trim();
                if (text) window.told.push(text);
              }
            }).observe(document.body, { subtree: true, childList: true, characterData: true });""")
        control(driver, "Command4").click()
        wait_shown(driver, 1)
        control(driver, "diafor").click()
        time.sleep(5)
        told = driver.execute_script("return window.told")
        print("[ figures ] announced in 5 s of a run with two probes: %d %s" % (len(told), told))
        # What happens to the pulse, each once as it comes (eight events at
        # the design values), and the measurement as it changes; never the
        # read-outs that change every frame.
        events = [t for t in told if re.match(r"frame \d+: ", t)]
        check(len(events) == len(set(events)) == 8, "each event told once: %s" % events)
        check(len(told) - len(events) <= 3, "besides them, few announcements: %d" % len(told))
        live = driver.execute_script(
            "return wavesUser.control('lessonProbes').closest('[role=status],[aria-live]')")
        check(live is None, "the probes' read-out is not a live region")
        driver.execute_script("window.told = []")
        for key in "k.rl":
            keys(driver, key)
            time.sleep(0.3)
        told = driver.execute_script("return window.told")
        print("[ figures ] a pause, a step, R and LINK told: %s" % told)
        check(len(told) == 4 and all(t.startswith("frame ") and "particle 17: " in t
                                     and "particle 30: " in t for t in told[:3])
              and told[1] != told[0] and "front: " in told[0] and "front: " not in told[1]
              and told[2].startswith(told[1]) and "front: " in told[2]
              and told[3].startswith(("copied", "the link")),
              "each told once, the step its new frame and what changed, R all: %s" % told)
        # Twenty quick SOUND presses are heard as where they ended, not as
        # every step on the way: one SOUND notice.
        driver.execute_script("window.told = []")
        keys(driver, "h" * 20)
        time.sleep(0.3)
        told = driver.execute_script("return window.told")
        sound = [line for t in told for line in t.split("\n") if line.startswith("SOUND:")]
        print("[ figures ] 20 quick SOUND presses told: %s" % told)
        check(len(told) >= 1 and len(sound) <= len(told) and all(
            t.count("SOUND:") == 1 for t in told), "one SOUND notice at a time: %s" % told)
    finally:
        driver.quit()


# Closing the windows by their frames: the simulation first (the
# introduction comes back), then the introduction (the program ends).
def test_closing_windows():
    driver = browser()
    try:
        control(driver, "Command4").click()
        wait_shown(driver, 1)
        control(driver, "diafor").click()
        close_front(driver)
        check(control(driver, "Command4").text == "NEXT", "the introduction is in front again")
        control(driver, "Command4").click()
        wait_shown(driver, 2)
        check(text(driver, "Label1") == "c1= 0.05", "a fresh simulation window")
        # INTRODUCTION brings the introduction back, also after it was closed,
        # and its NEXT enters the chain again.
        control(driver, "lessonIntroduction").click()
        check(control(driver, "Command4").text == "NEXT", "INTRODUCTION brings it forward")
        close_front(driver)
        check(control(driver, "lessonIntroduction").text == "INTRODUCTION",
              "the simulation in front once the introduction is closed")
        control(driver, "lessonIntroduction").click()
        check(control(driver, "Command4").text == "NEXT", "INTRODUCTION opens it again")
        control(driver, "Command4").click()
        check(text(driver, "Label1") == "c1= 0.05", "NEXT from the introduction brought back")
        close_front(driver)
        close_front(driver)
        check(driver.find_element(By.ID, "ended").text.startswith("The program has ended."),
              "closing the last window ends the program")
    finally:
        driver.quit()


def test_predict_first_and_the_energy():
    """The students' entries take what is typed (a tool's letter included)
    with the language's decimal comma; a wrong one is refused with what it
    takes; once the pulse has split the measured read-out sets theirs beside
    the measured and the theory's; the address keeps theirs. ENERGY VIEW's
    read-out gives the shares the engine's books give."""
    driver = chromium.start(1366, 900)
    try:
        driver.get("file://" + PAGE + "#lang=el&predict=ask")
        wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
        driver.execute_script(USER)
        check(not control(driver, "Text1").is_displayed(), "predicting: the theory's box hidden")
        entry = control(driver, "lessonGuessA1")
        entry.click()
        graph = text(driver, "lessonGraph")
        keys(driver, "g")
        check(text(driver, "lessonGraph") == graph and text(driver, "lessonGuessA1") == "g",
              "G typed in the entry is the entry's, not the graph's key")
        keys(driver, Keys.BACKSPACE, "-0,3", Keys.ENTER)
        check(text(driver, "lessonGuessA1") == "-0,30",
              "the entry takes -0,3 as -0,30: %r" % text(driver, "lessonGuessA1"))
        check("predict=-0.30," in driver.execute_script("return location.hash"),
              "the address keeps it: %s" % driver.execute_script("return location.hash"))
        control(driver, "lessonGuessB1").click()
        keys(driver, "seven", Keys.ENTER)
        refused = text(driver, "lessonLinkShown")
        check("seven" in refused and "0,60" in refused, "a wrong entry refused: %r" % refused)
        keys(driver, Keys.BACKSPACE * 5, "0,7", Keys.TAB)
        check("predict=-0.30,0.70" in driver.execute_script("return location.hash"),
              "leaving the entry takes it: %s" % driver.execute_script("return location.hash"))
        control(driver, "diafor").click()
        wait_for(driver, "return wavesUser.text('lessonMeasured').startsWith('δικό σας')", 30)
        compared = text(driver, "lessonMeasured")
        # WebDriver's text gives the no-break spaces as spaces.
        check(compared.replace("\u00a0", " ").startswith(
            "δικό σας: A1/A0 = -0,30, B1/A0 = 0,70\nμετρημένο: A1/A0 = -0,42, B1/A0 = 0,58\n"
            "θεωρία: A1/A0 = -0,42, B1/A0 = 0,58\nεπιμήκυνση"), "the comparison: %r" % compared)
        print("[ figures ] predicting in Greek: %r" % compared, flush=True)

        driver.get("about:blank")
        driver.get("file://" + PAGE + "#energy=on&frame=250")
        wait_for(driver, "return !!(window.WavesDom && WavesDom.program)")
        driver.execute_script(USER)
        shown = text(driver, "lessonEnergyShown")
        out = subprocess.run([CHAIN_TRACE, "--lesson", "frame=250", "--measure"],
                             capture_output=True, text=True, check=True).stdout
        energy = next(line for line in out.splitlines() if line.startswith("energy "))
        shares = energy.replace(";", "").split()
        check(shown.startswith("energy after the split: %.2f went on into the left medium, "
                               "%.2f stayed in the right (continuum: %.2f and %.2f)"
                               % tuple(float(shares[i]) for i in (3, 6, 10, 11))),
              "the energy's read-out %r against chain-trace's %r" % (shown, energy))
        check(text(driver, "lessonEnergy") == "WAVE VIEW", "ENERGY VIEW on from the lesson")
        print("[ figures ] the energy's read-out in the page: %r" % shown, flush=True)
    finally:
        driver.quit()


def main():
    # Every student downloads it: one file, within 240 KB (128 KB before the
    # nine languages' catalogs, about 22 KB of the page, each carried once,
    # and the probes; 150 KB before the events, the description, SPEAK and
    # SOUND, whose texts in ten languages are about 14 KB of the page; 170 KB
    # before predicting first and the energy's books, view and read-out,
    # about 18 KB with their texts; 190 KB before the split script, the
    # voices chosen in the program, the notices that stand and the ends told;
    # 196 KB before waves of one frequency: the drive, the damping, the open
    # end, the wave's theory, resonances, read-out, events and predictions
    # and the pulse's width, about 29 KB with their texts in ten languages;
    # 225 KB before the student's hand, 9.5 KB with its texts).
    size = os.path.getsize(PAGE)
    check(size <= 240 * 1024, "the page is %d bytes, more than 240 KB" % size)
    frames = engine_frames()
    driver = browser()
    try:
        test_introduction_and_names(driver)
        test_chain_at_rest(driver)
        test_run_against_the_engine(driver, frames)
        test_lesson_tools(driver, frames)
        test_readouts(driver)
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, "the page logged errors: %s" % errors[:3])
    finally:
        driver.quit()
    test_probes_against_the_engine()
    test_tab_order_is_reading_order()
    test_keys_and_where_the_focus_goes()
    test_the_end_and_starting_again()
    test_announcements()
    test_sound_and_speech()
    test_predict_first_and_the_energy()
    test_closing_windows()
    print("browser tests: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
