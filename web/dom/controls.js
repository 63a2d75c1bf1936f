// One part of the page's DOM side (the parts are joined in order into one
// script by the build, web/CMakeLists.txt, and share one closure): the
// controls.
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

