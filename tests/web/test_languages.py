"""The page in the class's language, in Chromium: chosen by the browser's
languages, a link's lang over them; every language's texts whole and apart in
both windows, on a laptop and on a phone; Arabic right to left while the
chain keeps its sides. Usage: test_languages.py PAGE"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from chromium import wait_for  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
USER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "user.js"),
            encoding="utf-8").read()
# Every language the program has: English, one for each catalog in po/ (found,
# not listed), and the pseudo-language of the translators' checks.
PO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po")
TAGS = (["en"] + sorted(f[:-3].replace("_", "-") for f in os.listdir(PO) if f.endswith(".po"))
        + ["en-XA"])
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def browser(languages=None, width=1366, height=768, touch=False):
    d = chromium.start(1366, 900, languages)
    d.command_executor._commands["cdp"] = ("POST", "/session/$sessionId/goog/cdp/execute")
    cdp = lambda c, p=None: d.execute("cdp", {"cmd": c, "params": p or {}})["value"]  # noqa: E731
    if touch:
        cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    cdp("Emulation.setDeviceMetricsOverride",
        {"width": width, "height": height, "deviceScaleFactor": 2 if touch else 1, "mobile": touch})
    return d


def open_page(d, lesson=""):
    d.get("about:blank")
    d.get("file://" + PAGE + ("#" + lesson if lesson else ""))
    wait_for(d, "return !!(window.WavesDom && WavesDom.program)")
    d.execute_script(USER)
    d.execute_async_script("wavesUser.frames(3).then(arguments[arguments.length - 1])")


# What of the front window's texts is cut (more text than its box shows) or
# stands over another's, as the browser lays them out.
MEASURE = """
const w = wavesUser.front();
const cut = [], over = [];
const boxes = [];
for (const el of w.querySelectorAll('.w-control')) {
  if (el.offsetParent === null || el.classList.contains('w-scroll')) continue;
  const text = el.tagName === 'INPUT' || el.tagName === 'SELECT' ? '' : el.textContent;
  if (!text.trim()) continue;
  if (el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1) {
    cut.push(el.dataset.name + ': ' + text);
  }
  const range = document.createRange();
  range.selectNodeContents(el);
  for (const r of range.getClientRects()) boxes.push([el.dataset.name, r]);
}
for (let i = 0; i < boxes.length; ++i) {
  for (let j = i + 1; j < boxes.length; ++j) {
    const [a, r] = boxes[i], [b, s] = boxes[j];
    if (a !== b && r.left < s.right - 0.5 && s.left < r.right - 0.5 &&
        r.top < s.bottom - 0.5 && s.top < r.bottom - 0.5) over.push(a + ' over ' + b);
  }
}
// The title bar's window list: clear of the close button, one line each.
const close = w.querySelector('.w-close').getBoundingClientRect();
for (const t of w.querySelectorAll('.w-task')) {
  const r = t.getBoundingClientRect();
  if (close.width > 0 && r.right > close.left - 0.5) over.push('"' + t.textContent + '" under x');
  const line = document.createRange();
  line.selectNodeContents(t);
  const tops = new Set(Array.from(line.getClientRects()).map((q) => Math.round(q.top)));
  if (tops.size > 1) cut.push('title on ' + tops.size + ' lines: ' + t.textContent);
}
return [cut, [...new Set(over)], w.getAttribute('aria-label')];
"""


def fits(d, where):
    for window in range(2):
        cut, over, caption = d.execute_script(MEASURE)
        check(not cut, "%s, %s: cut %s" % (where, caption, cut))
        check(not over, "%s, %s: %s" % (where, caption, over))
        # The introduction, behind: brought to the front from the window list.
        if window == 0:
            d.execute_script("wavesUser.front().querySelectorAll('.w-task')[0].click()")
            d.execute_async_script("wavesUser.frames(2).then(arguments[arguments.length - 1])")


# ---- chosen by the browser's languages; a link's lang over them ----
d = browser("el-GR,el,en")
try:
    open_page(d)
    names = d.execute_script(
        "return [document.documentElement.lang, wavesUser.front().getAttribute('aria-label'),"
        " wavesUser.text('Command4'), navigator.languages.join(',')]")
    check(names[0] == "el" and names[2] == "\u0395\u03a0\u039f\u039c\u0395\u039d\u039f",
          "a Greek browser: %s" % names)
    open_page(d, "lang=fr&c2=0.10")
    names = d.execute_script(
        "return [document.documentElement.lang, wavesUser.front().getAttribute('aria-label'),"
        " wavesUser.text('diafor'), wavesUser.text('Label2')]")
    check(names == ["fr", "VOUS POUVEZ CR\u00c9ER 2 MILIEUX", "D\u00c9MARRER", "c2= 0,10"],
          "lang=fr over a Greek browser: %s" % names)
    print("browser languages el-GR: %s" % names, flush=True)
    # Another language chosen in the introduction while both windows are open:
    # every title bar's window list names each window by its new caption at once.
    d.execute_script("wavesUser.front().querySelector('.w-task').click()")
    d.execute_script("const s = wavesUser.control('languageList'); s.selectedIndex = 1;"
                     " s.dispatchEvent(new Event('change'));")
    d.execute_async_script("wavesUser.frames(2).then(arguments[arguments.length - 1])")
    lists = d.execute_script(
        "const open = Array.from(document.querySelectorAll('.w-window'))"
        "  .filter((w) => w.style.display !== 'none');"
        "return [open.map((w) => w.getAttribute('aria-label')).sort().join('|'),"
        "  open.map((w) => Array.from(w.querySelectorAll('.w-task'))"
        "    .map((t) => t.textContent).sort().join('|'))];")
    check(d.execute_script("return document.documentElement.lang") == "el",
          "Greek chosen in the list")
    check(all(entries == lists[0] for entries in lists[1]),
          "the window lists after choosing Greek: %s, the windows: %s" % (lists[1], lists[0]))
finally:
    d.quit()

# ---- every language whole and apart: a laptop, a phone ----
for width, height, touch in [(1366, 768, False), (390, 844, True)]:
    d = browser(None, width, height, touch)
    try:
        for tag in TAGS:
            open_page(d, "lang=%s&c2=0.10&end=free&frame=130&graph=on&probes=17,30" % tag)
            d.execute_script("wavesUser.control('lessonLink').click()")
            d.execute_async_script("wavesUser.frames(2).then(arguments[arguments.length - 1])")
            fits(d, "%s at %dx%d" % (tag, width, height))
        print("every language whole at %dx%d" % (width, height), flush=True)
    finally:
        d.quit()

# ---- Arabic: its texts right to left, the chain and its graph as in English ----
d = browser()
try:
    ROW = """const c = wavesUser.canvasOf(wavesUser.front().getAttribute('aria-label')).canvas;
             const ctx = c.getContext('2d');
             const y = Math.round(c.height * 0.6);
             return Array.from(ctx.getImageData(0, y, c.width, 1).data).join(',');"""
    rows = {}
    for tag in ["en", "ar"]:
        open_page(d, "lang=%s&c2=0.10&end=free&frame=130" % tag)
        rows[tag] = d.execute_script(ROW)
        direction = d.execute_script(
            "const w = wavesUser.front();"
            "return [getComputedStyle(wavesUser.control('Label3')).direction,"
            " getComputedStyle(wavesUser.control('cmeso1')).direction,"
            " getComputedStyle(w.querySelector('canvas')).direction];")
        want = ["rtl" if tag == "ar" else "ltr", "ltr", "ltr"]
        check(direction == want, "%s: texts, scroll bars, drawing: %s" % (tag, direction))
    check(rows["en"] == rows["ar"], "the bars stand elsewhere in Arabic")
finally:
    d.quit()

print("languages: %d failures" % len(failures))
sys.exit(1 if failures else 0)
