// What a user sees of the page and does to it, for the browser tests: windows
// found by their role and caption, controls by their designed names, values
// as the page states them (aria-valuenow), a thumb dragged with a pointer,
// the display's frames waited for. The runners put this into the page before
// a test uses it; nothing here reads the page script's own state.
window.wavesUser = (() => {
  const windows = () => Array.from(document.querySelectorAll('[role=dialog]'));
  const shown = (w) => w.style.display !== 'none' && getComputedStyle(w).visibility !== 'hidden';
  // The window in front: the one shown (the others are hidden behind it).
  const front = () => windows().find(shown) || null;
  const windowNamed = (caption) =>
    windows().find((w) => w.getAttribute('aria-label') === caption && w.style.display !== 'none') ||
    null;
  const control = (name, win) => {
    const w = win || front();
    return w ? w.querySelector('[data-name="' + name + '"]') : null;
  };
  const text = (name) => {
    const el = control(name);
    return el.tagName === 'INPUT' ? el.value : el.textContent;
  };
  const value = (name) => Number(control(name).getAttribute('aria-valuenow'));
  const tasks = () => Array.from(front().querySelectorAll('[aria-label="open windows"] button'));
  // A pointer event at a point `along` a bar's length, across its middle.
  function pointerAt(bar, type, along, kind, id) {
    const r = bar.getBoundingClientRect();
    const vertical = bar.getAttribute('aria-orientation') === 'vertical';
    const scale = r.width / (bar.offsetWidth || 1);
    bar.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, pointerId: id || 3, pointerType: kind || 'mouse',
      isPrimary: true, button: 0, buttons: type === 'pointerup' ? 0 : 1,
      clientX: vertical ? r.left + r.width / 2 : r.left + along * scale,
      clientY: vertical ? r.top + along * scale : r.top + r.height / 2,
    }));
  }
  // Drags a scroll bar's thumb from where it stands to where `target` is and
  // lets it go; then, as a user does where a pixel holds several values (and
  // where an engine gives pointers whole pixels only), the arrow keys finish.
  function drag(name, target) {
    const bar = control(name);
    const thumb = bar.querySelector('.w-thumb');
    const vertical = bar.getAttribute('aria-orientation') === 'vertical';
    const min = Number(bar.getAttribute('aria-valuemin'));
    const max = Number(bar.getAttribute('aria-valuemax'));
    const size = (el) => (vertical ? el.offsetHeight : el.offsetWidth);
    const arrow = size(bar.firstChild) + 2;
    const length = size(thumb);
    const span = size(bar) - 2 * arrow - 2 - length;
    const from = (vertical ? thumb.offsetTop : thumb.offsetLeft) + length / 2;
    const to = arrow + (max > min ? (span * (target - min)) / (max - min) : 0) + length / 2;
    pointerAt(bar, 'pointerdown', from);
    pointerAt(bar, 'pointermove', to);
    pointerAt(bar, 'pointerup', to);
    for (let k = 0; k < 400 && Number(bar.getAttribute('aria-valuenow')) !== target; ++k) {
      const now = Number(bar.getAttribute('aria-valuenow'));
      bar.dispatchEvent(new KeyboardEvent('keydown', {
        key: now < target ? 'ArrowRight' : 'ArrowLeft', bubbles: true, cancelable: true }));
    }
  }
  // Resolves after n display frames: whatever changed has been painted.
  const frames = (n) => new Promise((resolve) => {
    const step = (k) => (k > 0 ? requestAnimationFrame(() => step(k - 1)) : resolve());
    step(n || 3);
  });
  // A window's canvas, the size of its scene in logical pixels (the CSS
  // pixels of the canvas, but on a small screen, which shows the scene
  // scaled from where its content starts), the canvas's pixels per logical
  // pixel and the scene's rows above the canvas.
  function canvasOf(caption) {
    const canvas = windowNamed(caption).querySelector('canvas');
    const [width, height] = canvas.dataset.scene.split('x').map(Number);
    return { canvas, width, height, ratio: canvas.width / width, top: Number(canvas.dataset.shift || 0) };
  }
  const clock = () => Module._waves_clock(WavesDom.program);
  const painted = (n) => Module._waves_painted(WavesDom.page, n, 0);
  // A page opened with a lesson in its address, against a row of
  // lessons.json: the read-outs of the window in front, a hidden one null.
  function lessonFailures(row) {
    const out = [];
    for (const [name, want] of Object.entries(row.expect)) {
      let got;
      if (name === 'free') {
        got = control('elefthero1').querySelector('input').checked;
      } else {
        const el = control(name);
        got = !el || el.style.display === 'none' ? null : text(name);
      }
      if (got !== want) out.push(row.lesson + ': ' + name + ' shows ' + JSON.stringify(got));
    }
    return out;
  }
  return { front, windowNamed, control, text, value, tasks, pointerAt, drag, frames, canvasOf,
           clock, painted, lessonFailures };
})();
