#!/usr/bin/python3
"""Measures the browser edition from file:// in headless Chromium, each figure
beside a yardstick measured in the same run (a shared machine's absolute
times are noise). Prints its figures; asserts nothing.

- open: navigation start to the introduction painted, against a page with
  only a heading (navigation start to its first frame); and where the time
  goes, from the marks the page sets (read, parsed, base64, unpacked,
  script, compiled, instantiated, windows, first paint);
- next: NEXT to the simulation window painted;
- cpu: the browser's CPU while the chain animates at 1920 x 1080, against a
  blank page running a 60 Hz animation loop that moves one line;
- fps: frames the page draws a second while the chain animates, against a bare
  canvas page that draws the same 61 dotted guides and 60 bars on every display
  frame (goal: at least 0.8 of it), in Chromium at 1920 x 1080 and at 2560 x
  1440 with a device scale factor of 2, and with --webkit in WebKitGTK too
  (under an X display: xvfb-run).

Usage: web_measure.py PAGE.html [--quick]
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402
from chromium import wait_for  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
QUICK = "--quick" in sys.argv
ROUNDS = 2 if QUICK else 7
SECONDS = 2 if QUICK else 10

HEADING = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>heading</title></head>
<body><h1>SORMELIC WAVES</h1><script>
requestAnimationFrame(() => requestAnimationFrame(() => { window.painted = performance.now(); }));
</script></body></html>"""

LINE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>line</title>
<style>html,body{margin:0;overflow:hidden}</style></head><body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth; c.height = innerHeight;
const g = c.getContext('2d');
let x = 0, last = 0;
function frame(now) {
  if (now - last >= 1000 / 60 - 4) {
    last = now;
    g.fillStyle = '#fff'; g.fillRect(0, 0, c.width, c.height);
    g.fillStyle = '#000'; g.fillRect(x, 0, 1, c.height);
    x = (x + 3) % c.width;
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>"""


BARS = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>bars</title>
<style>html,body{margin:0;overflow:hidden}</style></head><body><canvas id="c"></canvas><script>
const c = document.getElementById('c'), r = devicePixelRatio;
c.style.width = innerWidth + 'px'; c.style.height = innerHeight + 'px';
c.width = innerWidth * r; c.height = innerHeight * r;
const g = c.getContext('2d');
window.drawn = 0;
let t = 0;
function frame() {
  g.fillStyle = '#fff'; g.fillRect(0, 0, c.width, c.height);
  const spacing = c.width / 66;
  g.strokeStyle = '#f0f'; g.lineWidth = r; g.setLineDash([r, 2 * r]);
  g.beginPath();
  for (let k = 1; k <= 61; ++k) {
    const x = Math.floor(k * spacing) + r / 2;
    g.moveTo(x, 0); g.lineTo(x, c.height);
  }
  g.stroke();
  g.setLineDash([]);
  const top = Math.floor(c.height * 0.5), h = Math.round(193 * r);
  for (let k = 0; k < 60; ++k) {
    g.fillStyle = k < 30 ? '#f00' : k === 30 ? '#0f0' : '#000';
    g.fillRect(Math.floor((k + 1) * spacing + 3 * Math.sin(t + k / 3)), top, r, h);
  }
  t += 0.1;
  window.drawn++;
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>"""


def browser(width, height):
    return chromium.start(width, height)


def browser_cpu_seconds(driver):
    """CPU time of the browser and all its processes, from /proc."""
    root = driver.browser_process.pid
    children = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(pid))
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        todo.extend(children.get(pid, []))
        try:
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


def main():
    scratch = tempfile.mkdtemp(prefix="waves-pages-")
    heading = os.path.join(scratch, "heading.html")
    line = os.path.join(scratch, "line.html")
    open(heading, "w").write(HEADING)
    open(line, "w").write(LINE)

    driver = browser(1366, 768)
    try:
        opened, plain, nexts, marks = [], [], [], []
        for _ in range(ROUNDS):
            driver.get("file://" + heading)
            plain.append(wait_for(driver, "return window.painted"))
            driver.get("file://" + PAGE)
            opened.append(wait_for(driver, """return window.WavesDom && WavesDom.page &&
                Module._waves_painted(WavesDom.page, 0, 1)"""))
            wait_for(driver, "return performance.getEntriesByName('waves-painted-0').length")
            marks.append(driver.execute_script("""
                const at = {};
                for (const m of performance.getEntriesByType('mark')) at[m.name] = m.startTime;
                at['page read'] = performance.getEntriesByType('navigation')[0].responseEnd;
                return at;"""))
            nexts.append(wait_for(driver, """
                if (!window.nextClicked) {
                  window.nextClicked = performance.now();
                  document.querySelector('[data-name=Command4]').click();
                }
                const t = Module._waves_painted(WavesDom.page, 1, 1);
                return t ? t - window.nextClicked : 0;"""))
        o, p = statistics.median(opened), statistics.median(plain)
        print("open_to_introduction_painted_ms %.1f" % o)
        print("open_heading_page_painted_ms %.1f" % p)
        print("open_ratio %.2f (target <= 1.3)" % (o / p))
        # Where the time to open goes: each step's median, from the one before.
        steps = [("page read", "the page's bytes read"), ("waves-loader", "the page parsed"),
                 ("waves-base64", "base64 decoded"), ("waves-unpacked", "gzip unpacked"),
                 ("waves-script", "the script run"), ("waves-compiled", "WebAssembly compiled"),
                 ("waves-instantiated", "instantiated"), ("waves-windows", "windows built"),
                 ("waves-painted-0", "first paint on screen")]
        before = 0.0
        for mark, what in steps:
            at = statistics.median(m.get(mark, float("nan")) for m in marks)
            print("open_split %-22s at %6.1f ms  (+%5.1f)" % (what, at, at - before))
            before = at
        print("next_to_simulation_painted_ms %.1f (target <= 50)" % statistics.median(nexts))
    finally:
        driver.quit()

    cpu = {}
    for name, url in [("line", "file://" + line), ("program", "file://" + PAGE)]:
        driver = browser(1920, 1080)
        try:
            driver.get(url)
            if name == "program":
                wait_for(driver, "return window.WavesDom && WavesDom.program")
                driver.execute_script("document.querySelector('[data-name=Command4]').click()")
                wait_for(driver, "return Module._waves_painted(WavesDom.page, 1, 0) > 0")
                driver.execute_script("""
                    const start = [...document.querySelectorAll('[data-name=diafor]')].pop();
                    start.click();""")
            time.sleep(1)
            before = browser_cpu_seconds(driver)
            ticks_before = driver.execute_script(
                "return window.WavesDom ? Module._waves_clock(WavesDom.program) : 0")
            time.sleep(SECONDS)
            cpu[name] = (browser_cpu_seconds(driver) - before) / SECONDS
            if name == "program":
                ticks = driver.execute_script(
                    "return Module._waves_clock(WavesDom.program)") - ticks_before
                print("program_frames_per_second %.1f" % (ticks / SECONDS))
        finally:
            driver.quit()
    print("cpu_blank_60hz_line %.3f cores" % cpu["line"])
    print("cpu_program_animating %.3f cores" % cpu["program"])
    print("cpu_ratio %.2f (target <= 2)" % (cpu["program"] / max(cpu["line"], 1e-3)))

    bars = os.path.join(scratch, "bars.html")
    open(bars, "w").write(BARS)
    setups = [("chromium_1920x1080", lambda: browser(1920, 1080), None),
              ("chromium_2560x1440_scale_2", lambda: browser(1366, 768), (2560, 1440, 2))]
    if "--webkit" in sys.argv:
        import engines
        setups.append(("webkitgtk_1920x1080", lambda: engines.webkit(1920, 1080), None))
    for name, start, metrics in setups:
        page = drawn_per_second(start, "file://" + PAGE, metrics, True)
        bare = drawn_per_second(start, "file://" + bars, metrics, False)
        print("fps_%s page %.1f bare_canvas %.1f ratio %.2f (target >= 0.8)"
              % (name, page, bare, page / max(bare, 1e-3)))


def drawn_per_second(start, url, metrics, program):
    """Frames drawn a second: the program's window painted while the chain
    runs, or the bare canvas's frames."""
    driver = start()
    try:
        if metrics:
            driver.command_executor._commands["cdp"] = (
                "POST", "/session/$sessionId/goog/cdp/execute")
            driver.execute("cdp", {"cmd": "Emulation.setDeviceMetricsOverride", "params": {
                "width": metrics[0], "height": metrics[1], "deviceScaleFactor": metrics[2],
                "mobile": False}})
        driver.get(url)
        count = "return window.drawn"
        if program:
            wait_for(driver, "return window.WavesDom && WavesDom.program")
            driver.execute_script("document.querySelector('[data-name=Command4]').click()")
            wait_for(driver, "return Module._waves_painted(WavesDom.page, 1, 0) > 0")
            driver.execute_script(
                "[...document.querySelectorAll('[data-name=diafor]')].pop().click()")
            count = "return Module._waves_painted(WavesDom.page, 1, 0)"
        time.sleep(1)
        before, t0 = driver.execute_script(count), time.time()
        time.sleep(SECONDS / 2)
        return (driver.execute_script(count) - before) / (time.time() - t0)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
