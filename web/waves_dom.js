// The browser's side of the window operations. It makes the windows' and the
// controls' elements, places and styles them where web_form.cpp says,
// forwards the user's events to the program, and replays on each window's
// canvas what the program's scene paints. Every rule (fitting, fonts, scroll
// bars, keys, which window is in front) is the program's; the page's loop,
// resize and keys are the program's too (web_page.cpp, through html5.h).
// The program's WebAssembly, unpacked with this script by the page's loader
// (pack_wasm.js).
if (typeof WavesWasm == 'object') {
  performance.mark('waves-script');
  Module.instantiateWasm = (imports, done) => {
    let module = null;
    WebAssembly.compile(WavesWasm).then((made) => {
      performance.mark('waves-compiled');
      module = made;
      return WebAssembly.instantiate(made, imports);
    }).then((instance) => {
      performance.mark('waves-instantiated');
      done(instance, module);
    }, () => {
      document.body.textContent = 'This browser cannot run the program: please update it.';
    });
    return {};
  };
}

window.WavesDom = (() => {
  const forms = [];
  let page = 0;  // the program's WebPage
  let families = ['sans-serif', 'serif'];
  let op = {};
  let argc = {};  // each painting code's count of arguments
  let phase = {};  // a pointer's phases, as the program numbers them
  let measure = null;
  let said = null;  // the page's live region (announce)
  let saidTimer = 0;
  const coarseQuery = window.matchMedia ? window.matchMedia('(any-pointer: coarse)') : null;

  const make = (tag, className, parent) => {
    const el = document.createElement(tag);
    if (className) el.className = className;
    if (parent) parent.appendChild(el);
    return el;
  };
  const px = (el, box) => {
    Object.keys(box).forEach((key) => { el.style[key] = box[key] + 'px'; });
  };

  // ---- the page ----
  function init(cppPage, settings) {
    page = cppPage;
    window.addEventListener('pointerdown', () => Module._waves_pointer_pressed(page), true);
    families = settings.families;
    op = settings.opcodes;
    argc = settings.arguments;
    phase = settings.phases;
    said = make('div', 'w-said', document.body);
    said.setAttribute('role', 'status');
    said.setAttribute('aria-atomic', 'true');
    const root = document.documentElement.style;
    root.setProperty('--w-title', settings.titleHeight + 'px');
    root.setProperty('--w-sans', families[0]);
  }
  const coarsePointer = () => !!(coarseQuery && coarseQuery.matches);
  // The end: a line that says so, focused and so read out, and a button that
  // starts the program again (with the lesson in the address).
  function ended() {
    document.body.textContent = '';
    const end = make('main', 'w-ended', document.body);
    const line = make('p', '', end);
    line.id = 'ended';
    line.tabIndex = 0;
    line.setAttribute('role', 'alert');
    line.textContent = pageTexts.ended;
    const again = make('button', '', end);
    again.type = 'button';
    again.id = 'again';
    again.textContent = pageTexts.again;
    again.addEventListener('click', () => location.reload());
    line.focus();
  }
  // Told once to a screen reader; emptied first, so that the same text told
  // again is spoken again, and each text replaces one not yet spoken.
  // Emptied first, then filled a moment later, so that a reader hears the
  // same text again; what comes meanwhile joins what is waiting, never
  // takes its place.
  let waiting = '';
  function announce(text) {
    waiting = waiting ? `${waiting}\n${text}` : text;
    said.textContent = '';
    clearTimeout(saidTimer);
    saidTimer = setTimeout(() => {
      said.textContent = waiting;
      waiting = '';
    }, 50);
  }

  // ---- speech ----
  // What was handed to the browser's speech, newest last (tests read it).
  const spoken = [];
  const synth = () => window.speechSynthesis || null;
  // A voice of the language: with its country, else of any country; the
  // browser's default otherwise (or none: a browser may have no voices).
  function voiceFor(tag) {
    const s = synth();
    if (!s) return { voice: null, ofTheLanguage: false };
    const voices = s.getVoices();
    const lower = tag.toLowerCase();
    const base = lower.split('-')[0];
    const langOf = (v) => v.lang.toLowerCase().replace('_', '-');
    const own = voices.find((v) => langOf(v) === lower) ||
      voices.find((v) => langOf(v).split('-')[0] === base);
    if (own) return { voice: own, ofTheLanguage: true };
    return { voice: voices.find((v) => v.default) || voices[0] || null, ofTheLanguage: false };
  }
  function speak(text, tag) {
    spoken.push({ text, tag });
    const s = synth();
    if (!s) return;
    // A newer text replaces one still being said.
    s.cancel();
    const u = new SpeechSynthesisUtterance(text);
    u.lang = tag;
    const { voice } = voiceFor(tag);
    if (voice) u.voice = voice;
    s.speak(u);
  }
  function stopSpeaking() {
    const s = synth();
    if (s) s.cancel();
  }
  // A browser lists its voices a moment after the page asks (voiceschanged);
  // until then, or for the first seconds, none listed is not yet "none".
  const listingSince = Date.now();
  let voicesListed = false;
  function speechVoice(tag) {
    const s = synth();
    if (s && !voicesListed && s.getVoices().length === 0 && Date.now() - listingSince < 5000) {
      return { name: '', ofTheLanguage: false, pending: true };
    }
    const { voice, ofTheLanguage } = voiceFor(tag);
    return { name: voice ? `${voice.name} (${voice.lang})` : '', ofTheLanguage, pending: false };
  }
  function watchVoices(id) {
    const s = synth();
    if (!s || !s.addEventListener) return;
    const tell = () => {
      voicesListed = true;
      const f = forms[id];
      if (f) Module._waves_voices_changed(f.cpp);
    };
    s.addEventListener('voiceschanged', tell);
    // Voices the browser may have before the page watched, or never tells of.
    setTimeout(() => { const f = forms[id]; if (f) Module._waves_voices_changed(f.cpp); }, 5200);
  }

  // ---- sound ----
  // The kit's samples, scheduled back to back on one AudioContext, made and
  // resumed on the first play (the SOUND tool's press: a browser starts
  // sound only from a click or a key). A little ahead of the clock, never
  // far: a chunk that would start more than a fifth of a second ahead is
  // dropped.
  const sound = { ctx: null, next: 0, sources: new Set() };
  function playSound(samples) {
    const frames = samples.length / 2;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 1;
    try {
      if (!sound.ctx) sound.ctx = new Context({ sampleRate: 48000 });
    } catch (e) {
      return 1;
    }
    const ctx = sound.ctx;
    if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    if (ctx.state !== 'running') return 2;
    const now = ctx.currentTime;
    if (sound.next < now + 0.02) sound.next = now + 0.05;
    if (sound.next > now + 0.2) return 0;
    const buffer = ctx.createBuffer(2, frames, 48000);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    for (let i = 0; i < frames; ++i) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
    }
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    sound.sources.add(source);
    source.onended = () => sound.sources.delete(source);
    source.start(sound.next);
    sound.next += frames / 48000;
    return 0;
  }
  // Silence at once: what is scheduled is stopped; the context stays, so
  // that sound comes back without another click.
  function stopSound() {
    for (const source of sound.sources) source.stop();
    sound.sources.clear();
    sound.next = 0;
  }

  // The focus marked, as the keyboard's (the program says when).
  function markFocus() {
    const el = document.activeElement;
    if (el && el !== document.body) el.focus({ focusVisible: true });
  }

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
    // A click or a tap on the drawing, as a share of its width and height.
    f.canvas.addEventListener('pointerdown', (e) => {
      const r = f.canvas.getBoundingClientRect();
      if (r.width && r.height) {
        Module._waves_drawing_clicked(f.cpp, (e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height);
      }
    });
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
        entry.textContent = forms[id].caption;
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

  // ---- controls ----
  const control = (id, index) => forms[id].controls[index];
  // Shrunk: laid out larger, at a font of `size`, and shown scaled down.
  function place(c, box, shrink = 1, size = 0) {
    c.box = box;
    px(c.el, { left: box.left, top: box.top, width: box.width / shrink,
               height: box.height / shrink });
    if (shrink === 1 && !c.shrunk) return;
    c.shrunk = shrink !== 1;
    c.el.style.fontSize = c.shrunk ? size + 'px' : '';
    c.el.style.transformOrigin = '0 0';
    c.el.style.transform = c.shrunk ? `scale(${shrink})` : '';
  }
  const makers = {
    button(c, f, index) {
      c.el = make('button', 'w-button');
      c.el.type = 'button';
      c.el.textContent = c.caption;
      c.el.addEventListener('click', () => Module._waves_event(f.cpp, index));
    },
    label(c) {
      c.el = make('div', 'w-label');
      c.el.textContent = c.caption;
    },
    // The browser's own list: a tap opens the system's picker, arrows choose.
    list(c, f, index) {
      c.el = make('select', 'w-list');
      for (const item of c.caption.split('\n')) make('option', '', c.el).textContent = item;
      c.el.addEventListener('change', () => Module._waves_event(f.cpp, index));
    },
    text(c) {
      c.el = make('input', 'w-text');
      c.el.readOnly = true;
    },
    // A box the user types into: the browser's own 'change' (Enter, or the
    // focus leaving after an edit) tells the program it is done.
    entry(c, f, index) {
      c.el = make('input', 'w-text');
      c.el.type = 'text';
      c.el.maxLength = 24;
      c.el.autocomplete = 'off';
      c.el.spellcheck = false;
      c.el.addEventListener('change', () => Module._waves_event(f.cpp, index));
    },
    // The options of a window are one group whose arrow keys, tab stops and
    // choice the program decides, alike in every engine: each input stands
    // alone.
    option(c, f, index, flags) {
      c.el = make('label', 'w-option');
      c.input = make('input', '', c.el);
      c.input.type = 'radio';
      c.input.checked = flags.selected;
      c.el.appendChild(document.createTextNode(c.caption));
      c.input.addEventListener('change', () => {
        rove(f);
        if (c.input.checked) Module._waves_event(f.cpp, index);
      });
    },
    scroll(c, f, index, flags) {
      c.el = make('div', 'w-scroll');
      c.el.setAttribute('role', 'scrollbar');
      c.el.setAttribute('aria-orientation', flags.vertical ? 'vertical' : 'horizontal');
      c.el.tabIndex = 0;
      c.parts = ['w-arrow', 'w-arrow', 'w-thumb'].map((name) => make('div', name, c.el));
      forwardPointer(c, f, index, flags.vertical);
    },
  };
  function addControl(id, kind, name, caption, box, flags) {
    const f = forms[id];
    const index = f.controls.length;
    const c = { kind, caption };
    makers[kind](c, f, index, flags);
    c.el.classList.add('w-control');
    c.el.dataset.name = name;
    c.el.id = `w${id}-${name}`;
    c.el.dataset.index = index;  // the program's handle, for its behaviour table
    if (c.input) {
      c.input.id = `${c.el.id}-input`;
      c.input.dataset.name = name;
    }
    place(c, box);
    f.client.appendChild(c.el);
    f.controls.push(c);
    return index;
  }
  const font = (size, serif) => `${size}px ${families[serif ? 1 : 0]}`;
  // A control's font, or with index -1 the window's; size 0 keeps the window's.
  function setFont(id, index, size, serif) {
    if (size) (index < 0 ? forms[id].client : control(id, index).el).style.font = font(size, serif);
  }
  function textWidth(text, size, serif) {
    measure = measure || document.createElement('canvas').getContext('2d');
    measure.font = font(size, serif);
    return measure.measureText(text).width;
  }
  // The parts of a scroll bar (its arrows and thumb) where the program puts them.
  function placeScrollBar(id, index, boxes) {
    control(id, index).parts.forEach((part, k) => px(part, boxes[k]));
  }
  // Mouse, pen and finger alike, through pointer events: the page, not the
  // browser, takes a drag that starts on the bar (pinch zoom still works).
  function forwardPointer(c, f, index, vertical) {
    const bar = c.el;
    const send = (phase, e) => {
      const r = bar.getBoundingClientRect();
      const scale = r.width / (bar.offsetWidth || r.width || 1);  // a window scaled down
      const along = (vertical ? e.clientY - r.top : e.clientX - r.left) / scale;
      Module._waves_scroll_pointer(f.cpp, index, phase, e.pointerId, along);
    };
    bar.addEventListener('pointerdown', (e) => {
      if (c.disabled || (e.pointerType === 'mouse' && e.button !== 0)) return;
      bar.focus();
      e.preventDefault();
      // The bar follows the pointer even off its box. (A pointer the browser
      // no longer knows cannot be captured; its events still come here.)
      try { bar.setPointerCapture(e.pointerId); } catch (notActive) { /* as they are */ }
      send(phase.down, e);
    });
    bar.addEventListener('pointermove', (e) => send(phase.move, e));
    bar.addEventListener('pointerup', (e) => send(phase.up, e));
    for (const lost of ['pointercancel', 'lostpointercapture']) {
      bar.addEventListener(lost, (e) => send(phase.lost, e));
    }
  }
  // An attribute of a control, or with index -1 of the window's canvas.
  function setAttribute(id, index, name, value) {
    const el = index < 0 ? forms[id].canvas : control(id, index).el;
    el.removeAttribute('aria-hidden');
    el.setAttribute(name, value);
  }
  // How far across it a finger may miss a scroll bar (CSS pixels).
  function setReach(id, index, reach) {
    control(id, index).el.style.setProperty('--w-reach', reach + 'px');
  }
  function setAccessibleName(id, index, spoken) {
    const c = control(id, index);
    (c.input || c.el).setAttribute('aria-label', spoken);
  }
  // The keyboard visits the controls in the order of the page's elements,
  // every one with tabindex 0: the elements are put in the program's order.
  // Moving an element takes the focus from it: the focus is given back.
  function setTabOrder(id, indices) {
    const f = forms[id];
    const els = indices.map((index) => control(id, index).el);
    const now = [...f.client.children].filter((el) => els.includes(el));
    indices.forEach((index) => { const c = control(id, index); (c.input || c.el).tabIndex = 0; });
    rove(f);
    if (now.every((el, k) => el === els[k])) return;
    const active = document.activeElement;
    const marked = !!active && active.matches(':focus-visible');
    for (const el of els) f.client.appendChild(el);
    if (active && active !== document.activeElement) active.focus({ focusVisible: marked });
  }
  // A button that repeats while held: its pointer's press and release go to
  // the program, which clicks it again while it is held.
  function repeatWhileHeld(id, index) {
    const f = forms[id];
    const el = control(id, index).el;
    const send = (p) => (e) => Module._waves_button_held(f.cpp, index, e.pointerId, p);
    el.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      send(phase.down)(e);
    });
    el.addEventListener('pointerup', send(phase.up));
    for (const lost of ['pointercancel', 'pointerleave']) el.addEventListener(lost, send(phase.lost));
  }
  // The options are one stop of the keyboard's order, at the one chosen; the
  // arrows move within them.
  function rove(f) {
    for (const c of f.controls) if (c.input) c.input.tabIndex = c.input.checked ? 0 : -1;
  }
  // Chosen from the keyboard: as a click chooses it, and focused.
  function setOption(id, index) {
    for (const c of forms[id].controls) if (c.input) c.input.checked = c === control(id, index);
    rove(forms[id]);
  }
  function chooseOption(id, index) {
    const input = control(id, index).input;
    input.focus();
    if (!input.checked) input.click();
  }
  // Focused by the program, marked as the keyboard's if it was used last.
  // Before the first frame is drawn the focus does not scroll its control
  // into view (it is in view, and scrolling would ask for the page's layout
  // while it is being built).
  let drawn = false;
  requestAnimationFrame(() => { drawn = true; });
  function focusControl(id, index, marked) {
    const c = control(id, index);
    (c.input || c.el).focus({ focusVisible: marked, preventScroll: !drawn });
  }
  function setText(id, index, text) {
    const c = control(id, index);
    if (c.kind === 'option') {
      c.el.lastChild.textContent = text;
      return;
    }
    if (c.kind !== 'text' && c.kind !== 'entry') {
      c.el.textContent = text;
      return;
    }
    c.el.value = text;
    c.el.setSelectionRange(0, 0);
    c.el.scrollLeft = 0;
  }
  const optionValue = (id, index) => (control(id, index).input.checked ? 1 : 0);
  const boxText = (id, index) => control(id, index).el.value;
  const listValue = (id, index) => control(id, index).el.selectedIndex;
  function setListValue(id, index, value) { control(id, index).el.selectedIndex = value; }
  // The language of the page's texts: the window's own (its list of open
  // windows, its close button), the end's, and their direction; the drawing
  // and the scroll bars stay left to right.
  const pageTexts = {};
  function setLanguage(id, lang, rtl, texts) {
    const f = forms[id];
    document.documentElement.lang = lang;
    f.root.dir = rtl ? 'rtl' : 'ltr';
    f.tasks.setAttribute('aria-label', texts[0]);
    f.root.querySelector('.w-close').setAttribute('aria-label', texts[1]);
    pageTexts.ended = texts[2];
    pageTexts.copy = texts[3];
    pageTexts.again = texts[4];
  }
  const preferredLanguages = () => (navigator.languages && navigator.languages.length
    ? navigator.languages : [navigator.language || 'en']).join('\n');
  // A disabled control takes no clicks, keys or focus, and looks it.
  function setEnabled(id, index, enabled) {
    const c = control(id, index);
    c.disabled = !enabled;
    for (const el of [c.el, c.input]) if (el && 'disabled' in el) el.disabled = !enabled;
    if (!enabled && document.activeElement === c.el) c.el.blur();
    c.el.classList.toggle('w-disabled', !enabled);
  }
  function setVisible(id, index, visible) { control(id, index).el.style.display = visible ? '' : 'none'; }
  function moveControl(id, index, box, shrink, size) { place(control(id, index), box, shrink, size); }
  // The control of a window that has the keyboard focus, or -1.
  function focusedControl(id) {
    const el = document.activeElement;
    return forms[id] ? forms[id].controls.findIndex((c) => c.el === el || c.input === el) : -1;
  }

  // ---- drawing: the canvas replays the scene's primitives ----
  const hex = (c) => '#' + (0x1000000 + c).toString(16).slice(1);
  // A lesson's picture, painted by the program on a canvas of its own; downloaded.
  function picture(name, ptr, width, height) {
    const canvas = make('canvas');
    canvas.width = width;
    canvas.height = height;
    replay(-1, ptr, canvas.getContext('2d'));
    canvas.toBlob((blob) => blob && blob.arrayBuffer().then((b) => download(name, 'image/png', b)),
                  'image/png');
  }
  // The buffer (web_painter.h): its length, then each primitive's code and
  // its arguments.
  function replay(id, ptr, into) {
    if (!into && !forms[id].painted) {
      forms[id].painted = true;
      performance.mark('waves-painted-' + id);
    }
    const h = HEAPF32;
    const ctx = into || forms[id].ctx;
    const shift = into ? 0 : forms[id].shift;
    const end = (ptr >> 2) + 1 + h[ptr >> 2];
    let i = (ptr >> 2) + 1;
    let scale = 1;
    let fill = -1;
    // Lines of one look in a row (the dotted guides) go into one path,
    // stroked once: a stroke costs much more than a segment of a path, above
    // all where the canvas is drawn without a GPU. Dashes start afresh on
    // every segment, as they would alone.
    let path = null;
    const stroke = () => {
      if (path) ctx.stroke();
      path = null;
    };
    // Each primitive by its code, with its arguments in the order
    // web_painter.h writes them; a polyline's points and a text's bytes
    // follow them.
    const draw = {
      [op.scale]: (s) => {
        scale = s;
        ctx.setTransform(scale, 0, 0, scale, 0, -shift);
      },
      [op.clip]: (x, y, width, height) => {
        ctx.restore();
        ctx.save();
        fill = -1;
        if (width > 0) {
          ctx.setTransform(1, 0, 0, 1, 0, -shift);
          ctx.beginPath();
          ctx.rect(x, y, width, height);
          ctx.clip();
        }
        ctx.setTransform(scale, 0, 0, scale, 0, -shift);
      },
      [op.fill]: (x, y, width, height, color) => {
        if (color !== fill) ctx.fillStyle = hex(fill = color);
        ctx.fillRect(x, y, width, height);
      },
      [op.line]: (x1, y1, x2, y2, width, color, on, off) => {
        const look = `${width},${color},${on},${off}`;
        if (look !== path) {
          stroke();
          path = look;
          ctx.strokeStyle = hex(color);
          ctx.lineWidth = width;
          ctx.lineCap = 'butt';
          ctx.setLineDash(on > 0 ? [on, off] : []);
          ctx.beginPath();
        }
        ctx.moveTo(x1, y1);
        ctx.lineTo(x2, y2);
      },
      [op.polyline]: (n, width, color, smooth) => {
        ctx.strokeStyle = hex(color);
        ctx.lineWidth = width;
        ctx.setLineDash([]);
        // A stroke that is not smoothed covers whole pixels: centred in them.
        const shift = smooth ? 0 : 0.5;
        ctx.beginPath();
        for (let k = 0; k < n; ++k, i += 2) ctx[k ? 'lineTo' : 'moveTo'](h[i] + shift, h[i + 1] + shift);
        ctx.stroke();
      },
      [op.text]: (x, y, size, color, align, n) => {
        ctx.font = font(size, false);
        ctx.textBaseline = 'middle';
        ctx.textAlign = ['left', 'center', 'right'][align];
        ctx.fillStyle = hex(color);
        fill = -1;
        ctx.fillText(new TextDecoder().decode(Uint8Array.from(h.subarray(i, i + n))), x, y);
        i += n;
      },
    };
    ctx.save();
    while (i < end && draw[h[i]]) {
      const code = h[i];
      const at = i + 1;
      i = at + argc[code];
      if (code !== op.line) stroke();
      draw[code](h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6], h[at + 7]);
    }
    stroke();
    ctx.restore();
  }



  // A style class of a control, or with index -1 of the window.
  function setClass(id, index, name, on) {
    (index < 0 ? forms[id].root : control(id, index).el).classList.toggle(name, !!on);
  }
  function setFontSize(id, index, size) {
    control(id, index).el.style.setProperty('font-size', size ? size + 'px' : '', size ? 'important' : '');
  }
  // The page's own address with the lesson, to the clipboard; where that is
  // refused (some browsers from file://), in a box, selected, to copy by hand.
  function copyLink(lesson) {
    const link = location.href.split('#')[0] + (lesson ? '#' + lesson : '');
    const byHand = () => {
      const from = document.activeElement;
      const box = make('input', 'w-copy', document.body);
      box.readOnly = true;
      box.value = link;
      box.setAttribute('aria-label', pageTexts.copy);
      box.addEventListener('blur', () => box.remove());
      box.returnTo = from;
      box.focus();
      box.select();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(link).catch(byHand);
    else byHand();
    return link;
  }
  // Leaves the box of a link to copy, if it has the focus, for the control
  // that made it.
  function leaveCopyBox() {
    const box = document.activeElement;
    if (!box || box.className !== 'w-copy') return false;
    const to = box.returnTo;
    box.blur();
    if (to && to.isConnected) to.focus({ focusVisible: true });
    return true;
  }
  function download(name, type, bytes) {
    const a = make('a', '', document.body);
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }
  function toggleFullScreen() {
    const d = document;
    if (d.fullscreenElement) d.exitFullscreen();
    else if (d.documentElement.requestFullscreen) d.documentElement.requestFullscreen().catch(() => {});
  }

  return {
    picture, download, copyLink, leaveCopyBox, markFocus, announce, speak, stopSpeaking, speechVoice, watchVoices, spoken, playSound, stopSound, sound, setOption, setClass, setFontSize, scrollBarWidth, toggleFullScreen, init, coarsePointer, ended, createForm, destroyForm, setCaption, showWindows,
    fitWindow, sizeCanvas, pinDrawing, addControl, setFont, textWidth, placeScrollBar, 
    setAttribute, setReach, setAccessibleName, setTabOrder, focusControl, chooseOption, repeatWhileHeld, setText, optionValue, boxText, setEnabled, setVisible,
    listValue, setListValue, setLanguage, preferredLanguages,
    moveControl, focusedControl, keepFocus, returnFocus, hasFocus, replay,
  };
})();
