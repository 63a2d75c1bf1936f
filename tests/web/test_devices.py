#!/usr/bin/python3
"""The browser edition on the devices a school has, in headless Chromium with
its device emulation: a finger on the scroll bars (real touch events), the
sizes a finger needs, every screen size from a phone up (and a turn mid-run),
a 30 Hz display, and axe-core's accessibility rules.

Usage: test_devices.py PAGE.html AXE_CORE_JS"""
import base64
import re
import shutil
import struct
import tempfile
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from chromium import wait_for  # noqa: E402

PAGE, AXE = os.path.abspath(sys.argv[1]), sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def browser():
    d = chromium.start(1366, 900)
    d.command_executor._commands["cdp"] = ("POST", "/session/$sessionId/goog/cdp/execute")
    return d


def cdp(d, cmd, params=None):
    return d.execute("cdp", {"cmd": cmd, "params": params or {}})["value"]


FRONT = "const q = n => wavesUser.control(n);"
USER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "user.js"),
            encoding="utf-8").read()


def open_page(d):
    d.get("file://" + PAGE)
    wait_for(d, "return !!(window.WavesDom && WavesDom.program)")
    d.execute_script(USER)


def next_window(d):
    d.execute_script(FRONT + "q('Command4').click();")
    wait_for(d, "return wavesUser.painted(1) > 0")
    d.execute_async_script("wavesUser.frames(3).then(arguments[arguments.length - 1])")


def centre(d, name, part=None, fx=0.5):
    return d.execute_script(FRONT + """
        let el = q(arguments[0]);
        if (arguments[1]) el = el.querySelector(arguments[1]);
        const r = el.getBoundingClientRect();
        return [r.left + arguments[2] * r.width, r.top + r.height / 2];""", name, part, fx)


def touch(d, kind, x, y):
    points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1}]
    cdp(d, "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def value(d, name):
    return d.execute_script(FRONT + "return +q(arguments[0]).getAttribute('aria-valuenow');", name)


# ---- a finger ----
d = browser()
try:
    cdp(d, "Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    cdp(d, "Emulation.setDeviceMetricsOverride",
        {"width": 1024, "height": 768, "deviceScaleFactor": 2, "mobile": True})
    open_page(d)
    next_window(d)
    x, y = centre(d, "cmeso1", ".w-thumb")
    touch(d, "touchStart", x, y)
    for step in range(1, 6):
        touch(d, "touchMove", x + 6 * step, y)
    moved = d.execute_script(FRONT + "return q('cmeso1').querySelector('.w-thumb').style.left;")
    touch(d, "touchEnd", 0, 0)
    check(value(d, "cmeso1") > 5, "a finger drags c1's thumb (thumb at %s, c1 %s)"
          % (moved, value(d, "cmeso1")))
    d.execute_script("wavesUser.drag('cmeso1', 5);")
    x, y = centre(d, "cmeso1", ".w-thumb")
    touch(d, "touchStart", x, y)
    touch(d, "touchMove", x + 30, y)
    touch(d, "touchCancel", 0, 0)
    check(value(d, "cmeso1") == 5, "a cancelled drag changes nothing: %s" % value(d, "cmeso1"))
    ax, ay = centre(d, "cmeso1", None, 0.96)
    touch(d, "touchStart", ax, ay)
    touch(d, "touchEnd", 0, 0)
    label = d.execute_script(FRONT + "return q('Label1').textContent;")
    check(label == "c1 = 0.06", "then a tap on the right arrow: %r (not 2.00)" % label)
    # Everything a finger may touch is at least 24 CSS pixels, hit area
    # included; the text box's font does not make the browser zoom.
    small = d.execute_script(FRONT + """
        const out = [];
        for (const el of wavesUser.front().querySelectorAll('.w-control')) {
          if (el.classList.contains('w-label') || el.style.display === 'none') continue;
          const scroll = el.getAttribute('role') === 'scrollbar';
          const r = el.getBoundingClientRect();
          const before = getComputedStyle(el, '::before');
          const grow = before.content !== 'none' ? 10 : 0;
          const across = scroll ? Math.min(r.width, r.height) + grow : Math.min(r.width, r.height);
          if (across < 24) out.push(el.dataset.name + ' ' + across);
          if (scroll) {
            for (const part of el.querySelectorAll('.w-arrow, .w-thumb')) {
              const p = part.getBoundingClientRect();
              if (Math.max(p.width, p.height) + 2 < 24) out.push(el.dataset.name + ' part');
            }
          }
        }
        const font = getComputedStyle(q('Text1')).fontSize;
        if (parseFloat(font) < 16) out.push('Text1 font ' + font);
        return out;""")
    check(not small, "a finger can hit every control: too small %s" % small)
    # Between c1 and c2 a finger takes the bar it is nearer, never the other:
    # their reaches do not meet.
    wrong = d.execute_script(FRONT + """
        const a = q('cmeso1').getBoundingClientRect(), b = q('cmesso2').getBoundingClientRect();
        const x = b.right - 3, out = [];
        for (let y = a.bottom; y < b.top; y += 0.5) {
          const hit = document.elementFromPoint(x, y);
          const bar = hit && hit.closest('[role=scrollbar]');
          const name = bar ? bar.dataset.name : '';
          if (name === 'cmeso1' && y - a.bottom > b.top - y) out.push(y + ' takes c1');
          if (name === 'cmesso2' && b.top - y > y - a.bottom) out.push(y + ' takes c2');
        }
        return out;""")
    check(not wrong, "c1's and c2's reaches for a finger meet: %s" % wrong[:4])
    zoom = d.execute_script(
        "return document.querySelector('meta[name=viewport]').content;")
    check("user-scalable=no" not in zoom and "maximum-scale" not in zoom,
          "pinch zoom of the page is left on: %r" % zoom)
finally:
    d.quit()

# ---- every screen: the whole front window, nothing cut, the graph drawn ----
# Each screen as (CSS width, CSS height, device pixels a CSS pixel, touch, zoom):
# a browser zoomed to 150 % shows 1366 x 768 device pixels as 911 x 512 CSS
# pixels. Where the designed window would be shown smaller than designed, the
# small screen's layout: every text at 12 CSS pixels or more (as shown) and
# every target 44 high under a finger, 24 with a mouse. Printed for every
# screen, the designed ones too (whose sizes are the design's).
SIZES = [(390, 844, 3, True, 1), (844, 390, 3, True, 1), (768, 1024, 2, True, 1),
         (1024, 768, 2, True, 1), (1080, 810, 2, True, 1), (810, 1080, 2, True, 1),
         (1180, 820, 2, True, 1), (820, 1180, 2, True, 1), (1366, 1024, 2, True, 1),
         (1024, 1366, 2, True, 1), (960, 540, 2, False, 1), (1280, 800, 1, False, 1),
         (1366, 768, 1, False, 1), (1366, 768, 1, False, 1.5), (1366, 768, 1, False, 2),
         (1920, 1080, 1, False, 1), (2560, 1440, 2, False, 1)]
MEASURE = FRONT + """
    const f = wavesUser.front(), out = [], sizes = [];
    const compact = f.classList.contains('w-compact');
    const shown = wavesUser.canvasOf(f.getAttribute('aria-label'));
    const scale = f.getBoundingClientRect().width / f.offsetWidth;
    const client = f.querySelector('.w-client');
    const inside = r => r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 &&
                        r.bottom <= innerHeight + 0.5;
    if (!inside(f.getBoundingClientRect())) out.push('window');
    let text = 99, target = 99;
    // Hit areas apart in the rows: no two shown controls a pointer can use
    // overlap (the designed window's places are the design's).
    const hits = [];
    for (const el of compact ? f.querySelectorAll('.w-control') : []) {
      if (el.style.display === 'none' || el.classList.contains('w-label')) continue;
      hits.push([el.dataset.name, el.getBoundingClientRect()]);
    }
    for (let i = 0; i < hits.length; ++i) {
      for (let j = i + 1; j < hits.length; ++j) {
        const [a, p] = hits[i], [b, q] = hits[j];
        if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 &&
            q.top < p.bottom - 0.5) out.push(a + ' over ' + b);
      }
    }
    for (const el of f.querySelectorAll('.w-control')) {
      if (el.style.display === 'none') continue;
      const name = el.dataset.name;
      // Brought into view as a user scrolls to it: inside the screen, and on top.
      el.scrollIntoView({block: 'nearest'});
      const r = el.getBoundingClientRect();
      if (!inside(r)) out.push(name);
      const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      if (!hit || !(el === hit || el.contains(hit))) out.push(name + ' covered');
      const size = parseFloat(getComputedStyle(el).fontSize) * scale;
      if (!el.classList.contains('w-scroll')) text = Math.min(text, size);
      // A read-out is read, not hit.
      const t = Math.min(r.width, r.height);
      if (!el.classList.contains('w-label')) target = Math.min(target, t);
      sizes.push(name + ' ' + size.toFixed(1) + '/' + t.toFixed(0));
    }
    // With the last control scrolled into view (above), the whole chain is
    // still on the screen, uncovered: the bars' band (2895 twips high on the
    // scene), as a share of the screen's height.
    const canvasBox = shown.canvas.getBoundingClientRect();
    const sceneScale = canvasBox.width / shown.width;
    const barsTop = Math.floor((0.62 - 0.92 / 6) * shown.height / 0.92 + 0.5) - shown.top;
    const bars = {top: canvasBox.top + barsTop * sceneScale, bottom: canvasBox.top + (barsTop + 193) * sceneScale};
    if (!inside(canvasBox) || bars.top < canvasBox.top - 0.5 || bars.bottom > canvasBox.bottom + 0.5)
      out.push('the chain scrolled away');
    const mid = document.elementFromPoint(canvasBox.left + canvasBox.width / 2, (bars.top + bars.bottom) / 2);
    if (mid !== shown.canvas) out.push('the chain covered');
    const share = (bars.bottom - bars.top) / innerHeight;
    client.scrollTop = 0;
    if (!compact) {
      // The lesson tools' boxes stand clear of the bars.
      const barTop = Math.floor((0.62 - 0.92 / 6) * shown.height / 0.92 + 0.5);
      for (const n of ['lessonPause', 'lessonGraph', 'lessonMeasured', 'lessonFrame']) {
        const el = q(n);
        if (el && el.style.display !== 'none' && el.offsetTop + el.offsetHeight > barTop)
          out.push(n + ' on the bars');
      }
    }
    // The graph: its curves' colours below the bars.
    const c = shown.canvas, top = Math.floor(c.height * 0.6);
    const d = c.getContext('2d').getImageData(0, top, c.width, c.height - top).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4)
      if (d[i] === 210 && d[i + 1] === 105 && d[i + 2] === 0) n++;
    if (n < 20) out.push('no graph');
    return {out, compact, text, target, sizes, share};"""
d = browser()
try:
    for width, height, ratio, finger, zoom in SIZES:
        cdp(d, "Emulation.setTouchEmulationEnabled", {"enabled": finger, "maxTouchPoints": 5})
        cdp(d, "Emulation.setDeviceMetricsOverride",
            {"width": int(width / zoom), "height": int(height / zoom),
             "deviceScaleFactor": ratio * zoom, "mobile": finger})
        open_page(d)
        next_window(d)
        d.execute_script(FRONT + "q('diafor').click(); q('lessonGraph').click();")
        time.sleep(0.3)
        m = d.execute_script(MEASURE)
        name = "%dx%d%s%s" % (width, height, " touch" if finger else "",
                              " at %d %%" % (zoom * 100) if zoom != 1 else "")
        print("%-26s %-8s smallest text %.1f CSS px, smallest target %.0f CSS px, "
              "bars %.0f %% of the height" % (name, "small" if m["compact"] else "designed",
                                              m["text"], m["target"], 100 * m["share"]),
              flush=True)
        # Under a finger the rows on every screen, the designed window's
        # mouse-sized controls nowhere.
        check(m["compact"] or not finger, "%s: the designed window under a finger" % name)
        check(not m["out"], "%s: %s" % (name, m["out"]))
        if m["compact"]:
            check(m["text"] >= 12, "%s: a text at %.1f CSS px" % (name, m["text"]))
            check(m["target"] >= (44 if finger else 24),
                  "%s: a target of %.0f CSS px: %s" % (name, m["target"], m["sizes"]))
    cdp(d, "Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    # A turn of the tablet in the middle of a run.
    cdp(d, "Emulation.setDeviceMetricsOverride",
        {"width": 768, "height": 1024, "deviceScaleFactor": 2, "mobile": True})
    open_page(d)
    next_window(d)
    d.execute_script(FRONT + "q('diafor').click();")
    time.sleep(0.4)
    cdp(d, "Emulation.setDeviceMetricsOverride",
        {"width": 1024, "height": 768, "deviceScaleFactor": 2, "mobile": True})
    before = d.execute_script("return wavesUser.clock()")
    time.sleep(0.5)
    after = d.execute_script("return wavesUser.clock()")
    fitted = d.execute_script(
        "const r = wavesUser.windowNamed('YOU CAN MAKE 2 MEDIA').getBoundingClientRect();"
        "return r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;")
    check(after > before + 10 and fitted, "turned mid-run: animating %d to %d, fits %s"
          % (before, after, fitted))
finally:
    d.quit()

# ---- a 30 Hz display: model time stays on the 60 Hz grid ----
d = browser()
try:
    cdp(d, "Page.enable")
    cdp(d, "Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.requestAnimationFrame = cb => setTimeout(() => cb(performance.now()), 1000 / 30);
    """})
    open_page(d)
    next_window(d)
    d.execute_script(FRONT + "q('diafor').click();")
    time.sleep(0.2)
    t0, c0 = d.execute_script("return [performance.now(), wavesUser.clock()]")
    time.sleep(2.0)
    t1, c1 = d.execute_script("return [performance.now(), wavesUser.clock()]")
    rate = (c1 - c0) / ((t1 - t0) / 1000.0)
    check(52 <= rate <= 63, "frames of model time a second on a 30 Hz display: %.1f" % rate)
finally:
    d.quit()

# ---- the projector view: the window filled, lines 3 pixels, colours at 4.5 : 1 ----
PROJECTED = FRONT + """
    const f = wavesUser.front(), r = f.getBoundingClientRect();
    const fills = r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5 &&
                  (r.width >= innerWidth - 1 || r.height >= innerHeight - 1);
    const c = wavesUser.canvasOf('YOU CAN MAKE 2 MEDIA').canvas;
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const lin = v => (v /= 255) <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
    const contrast = (p) => 1.05 / (0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]) + 0.05);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = data[i] + ',' + data[i + 1] + ',' + data[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    // Every colour drawn (not the few blended ones at the edges of text and
    // curves) against the white it stands on.
    const weak = [];
    for (const [key, n] of counts) {
      const p = key.split(',').map(Number);
      if (n > c.width && key !== '255,255,255' && contrast(p) < 4.5) weak.push(key + ' ' + contrast(p).toFixed(2));
    }
    // The black bars' widths, across a row through them.
    const y = Math.floor(c.height * ((0.62 - 0.92 / 6) / 0.92) + 60 * c.height / 600);
    const runs = new Set();
    for (let x = 0, run = 0; x < c.width; ++x) {
      const i = (y * c.width + x) * 4, black = !data[i] && !data[i + 1] && !data[i + 2];
      if (black) ++run; else { if (run) runs.add(run); run = 0; }
    }
    return {fills, weak, runs: [...runs], scale: r.width / f.offsetWidth};"""
d = browser()
try:
    for width, height in [(1024, 768), (1920, 1080)]:
        cdp(d, "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        open_page(d)
        next_window(d)
        d.execute_script(FRONT + "q('lessonProjector').click(); q('diafor').click(); "
                         "q('lessonGraph').click(); q('lessonPause').click();")
        time.sleep(0.3)
        p = d.execute_script(PROJECTED)
        print("projector %dx%d: window scale %.2f, bars %s pixels wide"
              % (width, height, p["scale"], p["runs"]), flush=True)
        check(p["fills"], "%dx%d: the projector view does not fill the window" % (width, height))
        check(not p["weak"], "%dx%d: colours under 4.5 : 1: %s" % (width, height, p["weak"]))
        check(p["runs"] == [3], "%dx%d: bars %s pixels wide" % (width, height, p["runs"]))
finally:
    d.quit()

# ---- probes: every bar takes one where it is drawn, by mouse and by finger ----
# The bars' columns found as a user sees them: the red, green and black
# pixels across the chain's middle; each clicked (or tapped) there.
BARS = """const c = wavesUser.canvasOf(wavesUser.front().getAttribute('aria-label'));
const ctx = c.canvas.getContext('2d');
const y = Math.round(c.canvas.height * 0.55);
const row = ctx.getImageData(0, y, c.canvas.width, 1).data;
const r = c.canvas.getBoundingClientRect();
const columns = [];
for (let x = 0; x < c.canvas.width; ++x) {
  const [red, green, blue] = [row[4 * x], row[4 * x + 1], row[4 * x + 2]];
  const bar = (red > 200 && green < 60 && blue < 60) || (green > 200 && red < 60 && blue < 60) ||
              (red < 60 && green < 60 && blue < 60);
  if (bar && (columns.length === 0 || x - columns[columns.length - 1][0] > 2)) columns.push([x, x]);
  else if (bar) columns[columns.length - 1][1] = x;
}
return [columns.map(([a, b]) => r.left + (a + b + 1) / 2 * r.width / c.canvas.width),
        r.top + (y + 0.5) * r.height / c.canvas.height];"""
for width, height, touch in [(1366, 768, False), (390, 844, True)]:
    d = browser()
    try:
        if touch:
            cdp(d, "Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        cdp(d, "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 2 if touch else 1,
             "mobile": touch})
        d.get("about:blank")
        d.get("file://" + PAGE + "#c2=0.10&end=free")
        wait_for(d, "return !!(window.WavesDom && WavesDom.program)")
        d.execute_script(USER)
        d.execute_async_script("wavesUser.frames(3).then(arguments[arguments.length - 1])")
        columns, y = d.execute_script(BARS)
        check(len(columns) >= 59, "%dx%d: %d bars seen" % (width, height, len(columns)))
        missed = []
        for bar, x in enumerate(columns[:59]):
            d.execute_script("""
                const c = wavesUser.front().querySelector('canvas');
                c.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true, clientX: arguments[0],
                  clientY: arguments[1], pointerType: arguments[2], isPrimary: true, button: 0,
                  buttons: 1}));""", x, y, "touch" if touch else "mouse")
            shown = d.execute_script("return wavesUser.text('lessonProbes')")
            readings = [line for line in shown.split("\n") if line.startswith("particle")]
            if not readings or not readings[-1].startswith("particle %d:" % bar):
                missed.append((bar, shown[:40]))
        check(not missed, "%dx%d: bars missed: %s" % (width, height, missed[:3]))
        # The read-out's lines as lines: each probe's reading its own (no run: no front).
        lines = d.execute_script("""const r = document.createRange();
            r.selectNodeContents(wavesUser.control('lessonProbes'));
            return new Set(Array.from(r.getClientRects()).map((b) => Math.round(b.top))).size;""")
        check(lines == 2, "%dx%d: the probes' read-out in %d lines" % (width, height, lines))
        print("probes: %d bars hit at %dx%d" % (59 - len(missed), width, height), flush=True)
    finally:
        d.quit()

# ---- the hand under a finger: it drags, and the page stays put ----
# Real touch events on a tablet and a phone, the page pinch-zoomed to twice
# its size (as a student does to see the bars). With the pulse a finger on
# the drawing pans the zoomed page (so the check below is not empty); with
# the hand a finger on the last bar drags particle 59, down and across as a
# hand wanders, and the page stays where it is.
def finger(d, kind, x, y):
    points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1}]
    cdp(d, "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


VIEW = "return [visualViewport.pageLeft, visualViewport.pageTop, visualViewport.scale];"
for width, height in [(1024, 768), (390, 844)]:
    d = browser()
    try:
        cdp(d, "Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        cdp(d, "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        d.get("about:blank")
        # Where the hand holds the last bar at rest; then the pulse, to pan with.
        d.get("file://" + PAGE + "#c1=0.30&source=hand")
        wait_for(d, "return !!(window.WavesDom && WavesDom.program)")
        d.execute_script(USER)
        d.execute_script(FRONT + "q('diafor').click();")
        # The window laid out and drawn: its 60 bars (59 and the wall's edge), no more.
        for _ in range(50):
            d.execute_async_script("wavesUser.frames(3).then(arguments[arguments.length - 1])")
            columns, y = d.execute_script(BARS)
            if 59 <= len(columns) <= 61:
                break
        check(59 <= len(columns) <= 61, "%dx%d hand: %d bars seen" % (width, height, len(columns)))
        x = columns[-1]
        d.execute_script(FRONT + "q('lessonSource').click();")
        cdp(d, "Emulation.setPageScaleFactor", {"pageScaleFactor": 2})
        time.sleep(0.3)
        # Pan (with the pulse) until the last bar stands in the middle of the view.
        left, top, scale = d.execute_script(VIEW)
        # (A touch's place is in CSS pixels from the zoomed view's corner.)
        dx, dy = x - left - width / 4, y - top - height / 4
        sx, sy = width / 4 + max(dx, 0) / 2, height / 4 + max(dy, 0) / 2
        finger(d, "touchStart", sx, sy)
        for step in range(1, 21):
            finger(d, "touchMove", sx - dx * step / 20, sy - dy * step / 20)
            time.sleep(0.02)
        # Held still before it is lifted: no fling carries the page on.
        for _ in range(5):
            finger(d, "touchMove", sx - dx, sy - dy)
            time.sleep(0.05)
        finger(d, "touchEnd", 0, 0)
        time.sleep(0.5)
        panned = d.execute_script(VIEW)
        check(panned[:2] != [left, top], "%dx%d: with the pulse a finger pans the zoomed page: %s"
              % (width, height, panned))
        d.execute_script(FRONT + "q('lessonSource').click(); q('lessonSource').click();")
        d.execute_async_script("wavesUser.frames(3).then(arguments[arguments.length - 1])")
        vx, vy = x - panned[0], y - panned[1]
        check(0 < vx < width / 2 and 0 < vy < height / 2,
              "%dx%d: the last bar in the zoomed view at %.0f, %.0f" % (width, height, vx, vy))
        finger(d, "touchStart", vx, vy)
        for step in range(1, 9):
            finger(d, "touchMove", vx + 2 * step, vy + 6 * step)
            d.execute_async_script("wavesUser.frames(1).then(arguments[arguments.length - 1])")
        finger(d, "touchEnd", 0, 0)
        time.sleep(0.3)
        after = d.execute_script(VIEW)
        hand = value(d, "lessonHand")
        check(hand > 0, "%dx%d: a finger drags the last bar: hand %s" % (width, height, hand))
        check(after == panned, "%dx%d: the page stays put under the hand: %s then %s"
              % (width, height, panned, after))
        print("hand: %dx%d zoomed 2x: the pulse's finger panned to %s; the hand's dragged to %s, "
              "the page at %s" % (width, height, panned[:2], hand, after[:2]), flush=True)
    finally:
        d.quit()

# ---- PICTURE and DATA: the downloads arrive ----
def spreadsheet_reads(csv_file, lines):
    """LibreOffice Calc opens the data as a student's spreadsheet does (its
    default CSV import: commas, quotes) and saves it as a flat OpenDocument
    sheet: as many rows and columns as the file has, the texts as texts, every
    number as a number equal to the file's to Calc's 15 digits."""
    import subprocess
    import xml.etree.ElementTree as ET
    soffice = shutil.which("soffice")
    check(soffice is not None, "LibreOffice Calc (soffice) is not installed")
    if soffice is None:
        return
    out = tempfile.mkdtemp()
    profile = "-env:UserInstallation=file://" + tempfile.mkdtemp()
    subprocess.run([soffice, profile, "--headless", "--infilter=CSV:44,34,76,1",
                    "--convert-to", "fods", "--outdir", out, csv_file],
                   check=True, capture_output=True, timeout=300)
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0"}
    q = lambda tag: "{%s}%s" % (ns[tag.split(":")[0]], tag.split(":")[1])
    fods = os.path.join(out, os.path.basename(csv_file)[:-4] + ".fods")
    rows = []
    for row in ET.parse(fods).getroot().iter(q("table:table-row")):
        cells = []
        for cell in row.iter(q("table:table-cell")):
            kind = cell.get(q("office:value-type"))
            value = (cell.get(q("office:value")) if kind == "float"
                     else "".join(cell.itertext()).strip())
            cells += [(kind, value)] * int(cell.get(q("table:number-columns-repeated"), "1"))
        while cells and cells[-1][0] is None:
            cells.pop()
        rows += [cells] * int(row.get(q("table:number-rows-repeated"), "1"))
    while rows and not rows[-1]:
        rows.pop()
    check(len(rows) == len(lines) and max(len(r) for r in rows) == 8,
          "the spreadsheet has %d rows of at most %d cells for %d lines"
          % (len(rows), max(len(r) for r in rows), len(lines)))
    check(rows[0] == [("string", "lesson"), ("string", "c2=0.10&end=free&frame=110")]
          and rows[3][0] == ("string", "event")
          and rows[5][0] == ("string", "frame") and rows[5][5] == ("string", "stretch"),
          "the spreadsheet's texts: %s / %s / %s" % (rows[0], rows[3], rows[5]))
    wrong = []
    for line, row in zip(lines[6:], rows[6:]):
        for text, (kind, value) in zip(line.split(","), row):
            if text and (kind != "float" or
                         abs(float(value) - float(text)) > 1e-14 * max(1.0, abs(float(text)))):
                wrong.append((text, kind, value))
    check(not wrong, "numbers the spreadsheet reads otherwise: %s" % wrong[:3])
    print("spreadsheet: %d rows, %d columns, %d numbers read as numbers"
          % (len(rows), max(len(r) for r in rows), sum(len(r) for r in rows[6:])), flush=True)


d = browser()
try:
    folder = tempfile.mkdtemp()
    cdp(d, "Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    d.get("about:blank")
    d.get("file://" + PAGE + "#c2=0.10&end=free&frame=110")
    wait_for(d, "return !!(window.WavesDom && WavesDom.program)")
    d.execute_script(USER)
    d.execute_script(FRONT + "q('lessonPicture').click(); q('lessonData').click();")
    png = os.path.join(folder, "waves-c1-0.05-c2-0.10-free-frame-110.png")
    csv_file = os.path.join(folder, "waves-c1-0.05-c2-0.10-free-frame-110.csv")
    for _ in range(100):
        if os.path.exists(png) and os.path.exists(csv_file):
            break
        time.sleep(0.1)
    check(os.path.exists(png) and os.path.exists(csv_file), "downloads: %s" % os.listdir(folder))
    if os.path.exists(png):
        head = open(png, "rb").read(24)
        width, height = struct.unpack(">II", head[16:24])
        scene = d.execute_script(
            "const c = wavesUser.canvasOf('YOU CAN MAKE 2 MEDIA'); return [c.width, c.height];")
        check(head[:8] == b"\x89PNG\r\n\x1a\n" and width == 2 * scene[0] and height > 2 * scene[1],
              "the picture is %dx%d for a scene of %s" % (width, height, scene))
    if os.path.exists(csv_file):
        lines = open(csv_file, encoding="utf-8").read().splitlines()
        # The lesson, the ratios, what happened by frame 110 (with c2 = 0.10
        # only the start), an empty line, the header, 111 frames of 61.
        check(lines[0] == 'lesson,"c2=0.10&end=free&frame=110"'
              and lines[3].startswith('event,"frame 0: a pulse starts')
              and lines[5] == "frame,particle,position,displacement,velocity,stretch,kinetic energy,left spring's energy"
              and len(lines) == 6 + 111 * 61,
              "the data: %s ... %d lines" % (lines[:1], len(lines)))
        spreadsheet_reads(csv_file, lines)
finally:
    d.quit()

# ---- a Greek school's computer: the system and the browser speak Greek ----
# The read-outs take the language's decimal comma; the data and the lesson
# in the address keep their points: six fields a row, every number read back.
saved_env = {k: os.environ.get(k) for k in ("LANG", "LC_ALL")}
os.environ["LANG"] = os.environ["LC_ALL"] = "el_GR.UTF-8"
try:
    d = chromium.start(1366, 900, "el-GR,el")
finally:
    for k, v in saved_env.items():
        if v is None:
            os.environ.pop(k, None)
        else:
            os.environ[k] = v
d.command_executor._commands["cdp"] = ("POST", "/session/$sessionId/goog/cdp/execute")
try:
    folder = tempfile.mkdtemp()
    cdp(d, "Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    d.get("about:blank")
    d.get("file://" + PAGE + "#c1=0.07&frame=50&probes=48,24")
    wait_for(d, "return !!(window.WavesDom && WavesDom.program)")
    d.execute_script(USER)
    shown = d.execute_script(FRONT + "return [q('Label1').textContent, q('lessonProbes').textContent];")
    check(shown[0] == "c1= 0,07" and re.search(r"\d,\d\d", shown[1])
          and not re.search(r"\d\.\d", shown[1]),
          "the read-outs in Greek take a decimal comma: %s" % shown)
    d.execute_script(FRONT + "q('lessonData').click();")
    csv_file = os.path.join(folder, "waves-c1-0.07-c2-0.30-fixed-frame-50.csv")
    for _ in range(100):
        if os.path.exists(csv_file):
            break
        time.sleep(0.1)
    check(os.path.exists(csv_file), "the Greek download: %s" % os.listdir(folder))
    if os.path.exists(csv_file):
        # The frames from below the header, after the texts and the events.
        lines = open(csv_file, encoding="utf-8").read().splitlines()
        rows = lines[lines.index("frame,particle,position,displacement,velocity,stretch,kinetic energy,left spring's energy") + 1:]
        bad = [r for r in rows if len(r.split(",")) != 8
               or any(f and not f.replace(".", "", 1).replace("-", "").replace("e", "")
                      .replace("+", "").isdigit() for f in r.split(","))]
        check(len(rows) == 51 * 61 and not bad,
              "the data in Greek: %d rows, %d not eight fields of points: %s"
              % (len(rows), len(bad), bad[:2]))
    check(d.execute_script("return location.hash") == "#c1=0.07&frame=50&probes=48,24",
          "the lesson in the address keeps its points: %s" % d.execute_script("return location.hash"))
    print("Greek: the read-outs' commas, the data's points", flush=True)
finally:
    d.quit()

# ---- printed: the front window whole on one landscape page ----
d = browser()
try:
    open_page(d)
    next_window(d)
    d.execute_script(FRONT + "q('diafor').click(); q('lessonGraph').click(); q('lessonPause').click();")
    time.sleep(0.3)
    pdf = base64.b64decode(cdp(d, "Page.printToPDF",
                               {"preferCSSPageSize": True, "printBackground": True})["data"])
    pages = pdf.count(b"/Type /Page") - pdf.count(b"/Type /Pages")
    check(pages == 1, "printed on %d pages" % pages)
    cdp(d, "Emulation.setEmulatedMedia", {"media": "print"})
    box = d.execute_script(
        "const r = wavesUser.front().getBoundingClientRect(); return [r.width, r.height];")
    cdp(d, "Emulation.setEmulatedMedia", {"media": ""})
    check(box[0] <= 979.5 and box[1] <= 718.5,
          "the printed window, %.0f x %.0f CSS px, fits a landscape page" % tuple(box))
finally:
    d.quit()

# ---- axe-core: both windows, tools and graph shown ----
axe = open(AXE, encoding="utf-8").read()
d = browser()
try:
    open_page(d)
    d.execute_script(axe)
    # In the window in front, or (arguments[0]) the whole page: the title bar,
    # the page's live region, the end.
    RUN = """const done = arguments[arguments.length - 1];
        axe.run(arguments[0] ? document : wavesUser.front(),
                {rules: {'label-content-name-mismatch': {enabled: true}}})
           .then(r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(
                 n => n.target.join(' ')).slice(0, 3).join(', '))), e => done(['axe: ' + e]));"""
    d.set_script_timeout(60)
    check(not (v := d.execute_async_script(RUN, False)), "introduction: %s" % v)
    next_window(d)
    d.execute_script(FRONT + "q('diafor').click(); q('lessonGraph').click(); q('lessonPause').click();")
    time.sleep(0.3)
    check(not (v := d.execute_async_script(RUN, False)), "simulation, tools and graph: %s" % v)
    check(not (v := d.execute_async_script(RUN, True)), "the whole page: %s" % v)
    d.execute_script(FRONT + "q('Command6').click();")
    d.execute_script(axe)
    check(not (v := d.execute_async_script(RUN, True)), "the end: %s" % v)
finally:
    d.quit()

print("devices: %d failures" % len(failures))
sys.exit(1 if failures else 0)
