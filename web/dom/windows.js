// One part of the page's DOM side (the parts are joined in order into one
// script by the build, web/CMakeLists.txt, and share one closure): the
// windows.
  // ---- windows ----
  function createForm(cpp) {
    const f = { cpp, id: forms.length, controls: [], caption: '', kept: null, listed: '' };
    f.root = make('div', 'w-window', document.body);
    f.root.id = `w${f.id}`;
    f.root.style.display = 'none';
    f.root.setAttribute('role', 'dialog');
    // The window's own controls come before its title bar's in the
    // keyboard's order: the title bar is drawn at the top, made after them.
    f.client = make('div', 'w-client', f.root);
    const title = make('div', 'w-title', f.root);
    // The window list, as a desktop's task bar: every open window by its
    // caption, the one in front marked; a click brings one to the front.
    f.tasks = make('span', 'w-tasks', title);
    f.tasks.setAttribute('role', 'navigation');
    const close = make('button', 'w-close', title);
    close.textContent = '\u00d7';
    close.addEventListener('click', () => Module._waves_close(page, f.id));
    f.canvas = make('canvas', 'w-canvas', f.client);
    f.canvas.setAttribute('aria-hidden', 'true');
    // A click or a tap on the drawing, as a share of its width and height;
    // or, where the drawing takes pointers (the hand), a press it holds:
    // its moves follow it there, and a pointer that leaves it lets go.
    const share = (e) => {
      const r = f.canvas.getBoundingClientRect();
      if (!r.width || !r.height) return null;
      return [(e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height];
    };
    f.held = null;
    const letGo = (e, p) => {
      if (f.held !== e.pointerId) return;
      f.held = null;
      const at = share(e) || [0, 0];
      Module._waves_drawing_pressed(f.cpp, p, at[0], at[1]);
    };
    f.canvas.addEventListener('pointerdown', (e) => {
      const at = share(e);
      if (!at || (e.pointerType === 'mouse' && e.button !== 0)) return;
      if (f.held === null && f.root.classList.contains('w-draggable') &&
          Module._waves_drawing_pressed(f.cpp, phase.down, at[0], at[1])) {
        f.held = e.pointerId;
        e.preventDefault();
        try { f.canvas.setPointerCapture(e.pointerId); } catch (notActive) { /* as it is */ }
        return;
      }
      Module._waves_drawing_clicked(f.cpp, at[0], at[1]);
    });
    f.canvas.addEventListener('pointermove', (e) => {
      if (f.held !== e.pointerId) return;
      const at = share(e);
      if (!at || at[0] < 0 || at[0] > 1 || at[1] < 0 || at[1] > 1) {
        letGo(e, phase.lost);
        try { f.canvas.releasePointerCapture(e.pointerId); } catch (gone) { /* already */ }
        return;
      }
      e.preventDefault();
      Module._waves_drawing_pressed(f.cpp, phase.move, at[0], at[1]);
    });
    f.canvas.addEventListener('pointerup', (e) => letGo(e, phase.up));
    for (const lost of ['pointercancel', 'lostpointercapture']) {
      f.canvas.addEventListener(lost, (e) => letGo(e, phase.lost));
    }
    // A finger that holds the hand moves neither the page nor its zoom.
    f.canvas.addEventListener('touchmove', (e) => { if (f.held !== null) e.preventDefault(); },
                              { passive: false });
    f.ctx = f.canvas.getContext('2d');
    f.shift = 0;
    if (window.ResizeObserver) {
      new ResizeObserver((entries) => {
        const e = entries[entries.length - 1];
        const bar = e.borderBoxSize && e.contentBoxSize
          ? Math.max(0, Math.round(e.borderBoxSize[0].inlineSize - e.contentBoxSize[0].inlineSize)) : 0;
        if (bar !== (f.bar || 0)) {
          f.bar = bar;
          Module._waves_request_frames(page);
        }
      }).observe(f.client);
    }
    forms.push(f);
    return f.id;
  }
  function destroyForm(id) {
    forms[id].root.remove();
    forms[id] = null;
  }
  function setCaption(id, text) {
    forms[id].caption = text;
    forms[id].root.setAttribute('aria-label', text);
  }
  // The window in front is the only one shown and the only one that takes
  // input; every title bar lists the open windows (made again only when the
  // list changes, so that an entry keeps the focus).
  function showWindows(front, open) {
    if (!performance.getEntriesByName('waves-windows').length) performance.mark('waves-windows');
    const listed = JSON.stringify([front, open, open.map((id) => forms[id].caption)]);
    for (const f of forms) {
      if (!f) continue;
      f.root.style.display = open.includes(f.id) ? 'block' : 'none';
      f.root.inert = f.id !== front;
      f.root.style.visibility = f.id === front ? '' : 'hidden';
      if (f.listed === listed) continue;
      f.listed = listed;
      f.tasks.textContent = '';
      for (const id of open) {
        const entry = make('button', 'w-task', f.tasks);
        entry.type = 'button';
        make('span', '', entry).textContent = forms[id].caption;
        entry.title = forms[id].caption;
        if (id === front) entry.setAttribute('aria-current', 'true');
        entry.addEventListener('click', () => Module._waves_raise(page, id));
      }
    }
  }
  // Where the focus is in a window going behind, kept for its return: a
  // control, or an entry of its window list (by its place, as the list is
  // made again), or its close button.
  function keepFocus(id) {
    const f = forms[id];
    const el = document.activeElement;
    if (!f.root.contains(el)) return;
    const task = Array.from(f.tasks.children).indexOf(el);
    f.kept = task >= 0 ? { task } : { el };
  }
  // Gives it back; false if nothing kept can take it now.
  function returnFocus(id, marked) {
    const f = forms[id];
    const kept = f.kept;
    f.kept = null;
    const el = kept && (kept.el || f.tasks.children[kept.task]);
    if (!el || !el.isConnected || el.disabled || el.tabIndex < 0 || !el.getClientRects().length) {
      return false;
    }
    el.focus({ focusVisible: marked });
    return document.activeElement === el;
  }
  const hasFocus = (id) => forms[id].root.contains(document.activeElement);
  function fitWindow(id, fit) {
    const style = forms[id].root.style;
    px(forms[id].root, { width: fit.width, height: fit.height, left: fit.left });
    style.transform = fit.scale !== 1 ? `scale(${fit.scale})` : '';
    style.setProperty('--w-print', fit.print);
  }
  // Shown width x height CSS pixels; the scene drawn on it is laid out at
  // sceneWidth x sceneHeight (larger on a small screen), kept for tests.
  // The scene's `top` rows (`shift` device pixels) are above the canvas: a
  // small screen shows the scene from where its content starts.
  function sizeCanvas(id, width, height, ratio, sceneWidth, sceneHeight, top, shift) {
    const f = forms[id], canvas = f.canvas;
    px(canvas, { width, height });
    canvas.dataset.scene = sceneWidth + 'x' + sceneHeight;
    canvas.dataset.shift = top;
    f.shift = shift;
    canvas.width = Math.max(1, Math.round(width * ratio));
    canvas.height = Math.max(1, Math.round(height * ratio));
  }
  // On a small screen the drawing stands outside the client, which becomes
  // the rows' panel and scrolls on its own: the chain stays in view.
  function pinDrawing(id, on, left, top) {
    const f = forms[id];
    const pinned = f.canvas.parentNode === f.root;
    if (!!on !== pinned) {
      if (on) f.root.insertBefore(f.canvas, f.client);
      else f.client.insertBefore(f.canvas, f.client.firstChild);
    }
    const style = f.client.style;
    const l = on ? left + 'px' : '', t = on && top ? `calc(var(--w-title) + ${top}px)` : '';
    if (style.left !== l) style.left = l;
    if (style.top !== t) style.top = t;
  }
  // The client's own scroll bar, as the browser lays it out: told by a
  // resize observer, so that nothing asks for a layout.
  const scrollBarWidth = (id) => forms[id].bar || 0;

