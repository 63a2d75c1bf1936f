// The browser's side of the window operations: the windows' frames, DOM
// controls, and a canvas for each window that replays what the program's
// scene paints, on the display's frames. Nothing here maps, places or draws
// anything of the chain's: the C++ scene does. The program calls in through
// the functions of web_form.cpp; events go back through the exported
// functions _waves_event, _waves_frame, _waves_closed, _waves_resized,
// _waves_paint and _waves_key, each given the C++ form it belongs to.
var WavesDom = (function () {
  'use strict';
  var TITLE_HEIGHT = 24;
  var SERIF = '"Times New Roman Greek", "Times New Roman", "Liberation Serif", serif';
  var SANS = 'Arial, "Liberation Sans", sans-serif';
  var CONTROL_BACKGROUND = '#efefef';
  var forms = [];
  // The least a finger can hit, in CSS pixels.
  var FINGER = 24;
  var coarseQuery = window.matchMedia ? window.matchMedia('(any-pointer: coarse)') : null;
  function coarse() { return !!(coarseQuery && coarseQuery.matches); }
  var zTop = 10;
  var frameLoop = false;

  function fontCss(points, serif) {
    return Math.round(points * 96 / 72) + 'px ' + (serif ? SERIF : SANS);
  }

  function ensureStyle() {
    if (document.getElementById('waves-style')) return;
    var style = document.createElement('style');
    style.id = 'waves-style';
    style.textContent = [
      'html, body { margin: 0; padding: 0; overflow: hidden; background: #808080; }',
      '.w-window { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; ' +
        'transform-origin: 0 0; background: ' + CONTROL_BACKGROUND + '; }',
      '.w-title { position: absolute; left: 0; right: 0; top: 0; height: ' + TITLE_HEIGHT +
        'px; background: #4a6ea9; color: white; font: bold 13px ' + SANS +
        '; line-height: ' + TITLE_HEIGHT + 'px; text-align: center; user-select: none; }',
      '.w-tasks { display: inline-flex; gap: 4px; }',
      '.w-task { position: relative; font: 13px ' + SANS + '; color: #d8e2f2; background: none; ' +
        'border: 0; padding: 0 8px; height: ' + TITLE_HEIGHT + 'px; cursor: pointer; }',
      '.w-task[aria-current=true] { color: #fff; font-weight: bold; }',
      '.w-task:hover { text-decoration: underline; }',
      '.w-close { position: absolute; right: 2px; top: 2px; width: 20px; height: 20px; ' +
        'border: 1px solid #2d4a7a; background: #d8e2f2; color: #000; font: 13px ' + SANS +
        '; line-height: 18px; padding: 0; cursor: pointer; }',
      '.w-client { position: absolute; left: 0; right: 0; top: ' + TITLE_HEIGHT +
        'px; bottom: 0; overflow: hidden; }',
      '.w-canvas { position: absolute; left: 0; top: 0; }',
      '.w-control { position: absolute; box-sizing: border-box; margin: 0; }',
      '.w-label { overflow: hidden; white-space: normal; overflow-wrap: break-word; ' +
        'background: ' + CONTROL_BACKGROUND + '; color: #000; }',
      '.w-button { background: linear-gradient(#fbfbfb, #e4e4e4); border: 1px solid #a0a0a0; ' +
        'border-radius: 2px; color: #000; padding: 0 2px; white-space: nowrap; overflow: hidden; }',
      '.w-button:disabled, .w-disabled { color: #a0a0a0; }',
      '.w-scroll.w-disabled { pointer-events: none; opacity: 0.6; }',
      '.w-button:focus-visible, .w-scroll:focus, .w-option:focus-within { ' +
        'outline: 2px solid #308cc6; outline-offset: -2px; }',
      '.w-text { border: 1px solid #a0a0a0; background: #fff; padding: 1px 2px; font: inherit; }',
      '.w-option { display: flex; align-items: center; background: ' + CONTROL_BACKGROUND +
        '; white-space: nowrap; overflow: hidden; }',
      '.w-option input { margin: 0 6px 0 2px; }',
      '.w-scroll { background: #e6e6e6; border: 1px solid #b0b0b0; user-select: none; }',
      '.w-arrow { position: absolute; background: #f4f4f4; border: 1px solid #b0b0b0; ' +
        'box-sizing: border-box; }',
      '.w-thumb { position: absolute; background: #a0a0a0; border: 1px solid #404040; ' +
        'box-sizing: border-box; }',
      // With a finger: controls hit from a little around them, the title
      // bar's buttons as large as a fingertip.
      '@media (any-pointer: coarse) {',
      '  .w-scroll::before, .w-close::before, .w-task::before { content: ""; position: absolute; }',
      '  .w-scroll[aria-orientation=horizontal]::before { left: 0; right: 0; top: -5px; bottom: -5px; }',
      '  .w-scroll[aria-orientation=vertical]::before { top: 0; bottom: 0; left: -5px; right: -5px; }',
      '  .w-close::before, .w-task::before { inset: -4px; }',
      '}',
      '.w-ended { font: 18px ' + SANS + '; color: #000; background: #fff; position: fixed; ' +
        'inset: 0; padding: 24px; }',
    ].join('\n');
    document.head.appendChild(style);
  }

  // ---- windows ----
  function createForm(cppForm) {
    ensureStyle();
    var f = {
      cpp: cppForm, id: forms.length, controls: [], timerOn: false, dirty: true, painted: 0,
      shortcuts: {}, font: fontCss(8.25, false),
    };
    f.root = document.createElement('div');
    f.root.className = 'w-window';
    f.root.style.display = 'none';
    f.title = document.createElement('div');
    f.title.className = 'w-title';
    f.caption = '';
    // The window list, as a desktop's task bar: every open window by its
    // caption, the one in front marked; a click brings one to the front.
    f.tasks = document.createElement('span');
    f.tasks.className = 'w-tasks';
    f.tasks.setAttribute('role', 'navigation');
    f.tasks.setAttribute('aria-label', 'open windows');
    f.title.appendChild(f.tasks);
    var close = document.createElement('button');
    close.className = 'w-close';
    close.textContent = '\u00d7';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'close the window');
    close.addEventListener('click', function () { closeForm(f.id); });
    f.title.appendChild(close);
    f.client = document.createElement('div');
    f.client.className = 'w-client';
    f.canvas = document.createElement('canvas');
    f.canvas.className = 'w-canvas';
    f.canvas.setAttribute('aria-hidden', 'true');
    f.client.appendChild(f.canvas);
    f.root.appendChild(f.title);
    f.root.appendChild(f.client);
    f.root.addEventListener('keydown', function (e) { onKey(f, e); });
    f.ctx = f.canvas.getContext('2d');
    document.body.appendChild(f.root);
    forms.push(f);
    return f.id;
  }
  function form(id) { return forms[id]; }
  function destroyForm(id) {
    var f = forms[id];
    if (!f) return;
    f.timerOn = false;
    if (f.root.parentNode) f.root.parentNode.removeChild(f.root);
    forms[id] = null;
    frontWindowOnly();
  }
  function setCaption(id, text) {
    var f = form(id);
    f.caption = text;
    listWindows();
    f.root.setAttribute('aria-label', text);
    f.root.setAttribute('role', 'dialog');
  }
  function setWindowFont(id, points, serif) {
    var f = form(id);
    f.font = fontCss(points, serif);
    f.client.style.font = f.font;
  }
  // Only the window in front takes the keyboard and the mouse, as each
  // desktop window has its own focus chain.
  function frontWindowOnly() {
    var front = null;
    forms.forEach(function (f) {
      if (f && f.root.style.display !== 'none' &&
          (!front || Number(f.root.style.zIndex) > Number(front.root.style.zIndex))) front = f;
    });
    // The windows behind are covered by the one in front: not painted at all
    // (a browser without a GPU would paint them again under every frame).
    forms.forEach(function (f) {
      if (!f) return;
      f.root.inert = f !== front;
      f.root.style.visibility = f === front ? '' : 'hidden';
    });
    listWindows();
    return front;
  }
  // A window takes the viewport; on a viewport smaller than its content
  // needs, it keeps that size and is shown whole, scaled down uniformly.
  function fitWindow(f) {
    var vw = Math.max(window.innerWidth, 1), vh = Math.max(window.innerHeight, 1);
    var w = Math.max(vw, f.minWidth || 0), h = Math.max(vh, (f.minHeight || 0) + TITLE_HEIGHT);
    var scale = Math.min(vw / w, vh / h, 1);
    if (f.fitted === [vw, vh, scale].join()) return;
    f.fitted = [vw, vh, scale].join();
    f.scale = scale;
    f.root.style.width = w + 'px';
    f.root.style.height = h + 'px';
    f.root.style.left = Math.floor((vw - w * scale) / 2) + 'px';
    f.root.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
  }
  function setMinimumSize(id, width, height) {
    var f = form(id);
    f.minWidth = width;
    f.minHeight = height;
    fitWindow(f);
  }
  // Device pixels per CSS pixel of the window's own: the display's, times
  // the scale the window is shown at.
  function deviceRatio(f) { return (window.devicePixelRatio || 1) * (f.scale || 1); }
  function shown(f) { return f && f.root.style.display !== 'none'; }
  function listWindows() {
    var open = forms.filter(shown);
    var front = open.reduce(function (a, b) {
      return !a || Number(b.root.style.zIndex) > Number(a.root.style.zIndex) ? b : a;
    }, null);
    forms.forEach(function (f) {
      if (!f) return;
      f.tasks.textContent = '';
      open.forEach(function (g) {
        var entry = document.createElement('button');
        entry.type = 'button';
        entry.className = 'w-task';
        entry.textContent = g.caption;
        entry.tabIndex = -1;
        if (g === front) entry.setAttribute('aria-current', 'true');
        entry.addEventListener('click', function () { toFront(g); });
        f.tasks.appendChild(entry);
      });
    });
  }
  // Brings an open window to the front; nothing is closed or changed.
  function toFront(f) {
    if (!shown(f)) return;
    f.root.style.zIndex = String(++zTop);
    frontWindowOnly();
    if (f.firstFocus && !f.root.contains(document.activeElement)) f.firstFocus.focus();
    f.dirty = true;
    requestFrames();
  }
  function openForm(id) {
    var f = form(id);
    var first = f.root.style.display === 'none';
    fitWindow(f);
    f.root.style.display = 'block';
    f.root.style.zIndex = String(++zTop);
    frontWindowOnly();
    if (first) sizeCanvas(f);
    f.dirty = true;
    // The window's first look goes with the frame at hand, not the next one.
    paint(f);
    var focus = f.firstFocus;
    if (focus && document.activeElement !== focus && !f.root.contains(document.activeElement)) {
      focus.focus();
    }
    requestFrames();
  }
  function hideForm(id) {
    var f = form(id);
    f.root.style.display = 'none';
    f.timerOn = false;
    var front = frontWindowOnly();
    if (front && front.firstFocus && !front.root.contains(document.activeElement)) {
      front.firstFocus.focus();
    }
  }
  // Closed by its frame's button, or by the program.
  function closeForm(id) {
    var f = form(id);
    if (!f || f.root.style.display === 'none') return;
    hideForm(id);
    Module._waves_closed(f.cpp);
    // As on a desktop, the program ends when its last window has closed.
    if (!frontWindowOnly()) ended();
  }
  // The client area in CSS pixels; a window not shown yet gets the viewport's.
  function clientSize(id) {
    var f = form(id), c = f.client;
    return [c.clientWidth || Math.max(window.innerWidth, f.minWidth || 0),
            c.clientHeight || Math.max(window.innerHeight - TITLE_HEIGHT, f.minHeight || 0, 1)];
  }

  // ---- controls ----
  function place(f, el, left, top, width, height) {
    el.style.left = left + 'px';
    el.style.top = top + 'px';
    // A tablet's browser zooms the page into a text box whose font is below
    // 16 pixels: with a finger, the box's text is set at 16 pixels and the
    // box shown scaled to its designed size and look.
    var grow = el.classList.contains('w-text') && coarse() ? 16 / parseFloat(f.font) : 1;
    el.style.width = width * grow + 'px';
    el.style.height = height * grow + 'px';
    if (grow !== 1) {
      el.style.fontSize = '16px';
      el.style.transformOrigin = '0 0';
      el.style.transform = 'scale(' + 1 / grow + ')';
    }
  }
  function addControl(f, el, kind, name, left, top, width, height) {
    el.classList.add('w-control');
    el.dataset.name = name;
    el.id = 'w' + f.id + '-' + name;
    place(f, el, left, top, width, height);
    f.client.appendChild(el);
    f.controls.push({ el: el, kind: kind });
    return f.controls.length - 1;
  }
  function fire(f, index) { Module._waves_event(f.cpp, index); }

  // A caption wider than its designed button is set a little smaller, so that
  // it can still be read whole, as on the desktop.
  var measure = null;
  function fitCaption(button, width, font) {
    var room = width - 6;
    var match = /^(\d+(?:\.\d+)?)px (.*)$/.exec(font);
    if (room <= 0 || !match) return;
    if (!measure) measure = document.createElement('canvas').getContext('2d');
    var size = parseFloat(match[1]);
    measure.font = size + 'px ' + match[2];
    var startSize = size;
    while (size > 8 && measure.measureText(button.textContent).width > room) {
      size -= 1;
      measure.font = size + 'px ' + match[2];
    }
    if (size !== startSize) button.style.fontSize = size + 'px';
  }
  function addButton(id, name, caption, left, top, width, height) {
    var f = form(id);
    var b = document.createElement('button');
    b.className = 'w-button';
    b.type = 'button';
    b.textContent = caption;
    b.style.font = 'inherit';
    var index = addControl(f, b, 'button', name, left, top, width, height);
    b.addEventListener('click', function () { fire(f, index); });
    fitCaption(b, width, f.font);
    return index;
  }
  function addLabel(id, name, caption, left, top, width, height, points, serif, red, white,
                    border) {
    var f = form(id);
    var l = document.createElement('div');
    l.className = 'w-label';
    l.textContent = caption;
    if (points > 0) l.style.font = fontCss(points, serif);
    if (red) l.style.color = 'rgb(255,0,0)';
    if (white) l.style.background = '#ffffff';
    if (border) l.style.border = '1px solid #000';
    return addControl(f, l, 'label', name, left, top, width, height);
  }
  function addTextBox(id, name, left, top, width, height) {
    var f = form(id);
    var t = document.createElement('input');
    t.type = 'text';
    t.className = 'w-text';
    return addControl(f, t, 'text', name, left, top, width, height);
  }
  function addOption(id, name, caption, left, top, width, height, points, selected) {
    var f = form(id);
    var wrap = document.createElement('label');
    wrap.className = 'w-option';
    if (points > 0) wrap.style.font = fontCss(points, true);
    var input = document.createElement('input');
    input.type = 'radio';
    input.name = 'w' + f.id + '-options';
    input.checked = !!selected;
    wrap.appendChild(input);
    wrap.appendChild(document.createTextNode(caption));
    var index = addControl(f, wrap, 'option', name, left, top, width, height);
    f.controls[index].input = input;
    // The arrow keys move through a group in document order: top to bottom.
    f.controls.forEach(function (c) {
      if (c.kind === 'option' && c.el !== wrap && c.top > top && wrap.nextSibling !== c.el &&
          c.el.compareDocumentPosition(wrap) & Node.DOCUMENT_POSITION_FOLLOWING) {
        f.client.insertBefore(wrap, c.el);
      }
    });
    f.controls[index].top = top;
    input.id = wrap.id + '-input';
    input.dataset.name = name;
    input.addEventListener('change', function () { if (input.checked) fire(f, index); });
    return index;
  }

  // A scroll bar: arrows at the ends, a track, a thumb; keys as on the desktop.
  function addScrollBar(id, name, vertical, left, top, width, height, min, max, step, page,
                        value, visible) {
    var f = form(id);
    var bar = document.createElement('div');
    bar.className = 'w-scroll';
    bar.setAttribute('role', 'scrollbar');
    bar.setAttribute('aria-orientation', vertical ? 'vertical' : 'horizontal');
    var s = { min: min, max: max, step: step, page: page, value: value, vertical: !!vertical };
    var index = addControl(f, bar, 'scroll', name, left, top, width, height);
    f.controls[index].scroll = s;
    var first = document.createElement('div');
    var last = document.createElement('div');
    var thumb = document.createElement('div');
    first.className = 'w-arrow';
    last.className = 'w-arrow';
    thumb.className = 'w-thumb';
    bar.appendChild(first);
    bar.appendChild(last);
    bar.appendChild(thumb);
    s.thumb = thumb;
    s.el = bar;
    bar.tabIndex = 0;
    if (!visible) bar.style.display = 'none';
    function layout() {
      var w = width, h = height;
      // Arrows are square; for a finger at least 24 pixels along the bar.
      var a = Math.max(s.vertical ? w : h, coarse() ? FINGER : 0);
      first.style.left = '0px'; first.style.top = '0px';
      first.style.width = (s.vertical ? w : a) - 2 + 'px';
      first.style.height = (s.vertical ? a : h) - 2 + 'px';
      last.style.width = first.style.width;
      last.style.height = first.style.height;
      last.style.left = (s.vertical ? 0 : w - a) + 'px';
      last.style.top = (s.vertical ? h - a : 0) + 'px';
      var track = (s.vertical ? h : w) - 2 * a - 2;
      var length = Math.max(a, Math.round(track * s.page / (s.max - s.min + s.page)));
      var span = Math.max(track - length, 0);
      var at = a + (s.max > s.min ? Math.round(span * (s.value - s.min) / (s.max - s.min)) : 0);
      s.track = { start: a, span: span, length: length };
      if (s.vertical) {
        thumb.style.left = '0px'; thumb.style.width = (w - 2) + 'px';
        thumb.style.top = at + 'px'; thumb.style.height = length + 'px';
      } else {
        thumb.style.top = '0px'; thumb.style.height = (h - 2) + 'px';
        thumb.style.left = at + 'px'; thumb.style.width = length + 'px';
      }
      bar.setAttribute('aria-valuemin', s.min);
      bar.setAttribute('aria-valuemax', s.max);
      bar.setAttribute('aria-valuenow', s.value);
    }
    s.layout = layout;
    s.set = function (v) {
      v = Math.max(s.min, Math.min(s.max, Math.round(v)));
      if (v === s.value) return;
      s.value = v;
      layout();
      fire(f, index);
    };
    layout();
    bar.addEventListener('keydown', function (e) {
      if (s.disabled) return;
      var k = e.key;
      if (k === 'ArrowRight' || k === 'ArrowDown') s.set(s.value + s.step);
      else if (k === 'ArrowLeft' || k === 'ArrowUp') s.set(s.value - s.step);
      else if (k === 'PageDown') s.set(s.value + s.page);
      else if (k === 'PageUp') s.set(s.value - s.page);
      else if (k === 'Home') s.set(s.min);
      else if (k === 'End') s.set(s.max);
      else return;
      e.preventDefault();
      e.stopPropagation();
    });
    // Mouse, pen and finger alike, through pointer events: the page, not the
    // browser, takes a drag that starts on the bar (pinch zoom still works).
    bar.style.touchAction = s.vertical ? 'pan-x pinch-zoom' : 'pan-y pinch-zoom';
    var gesture = null;  // the one press or drag under way, if any
    function endGesture(commit, ev) {
      var g = gesture;
      if (!g) return;
      gesture = null;
      clearTimeout(g.repeat);
      bar.removeEventListener('pointermove', onMove);
      bar.removeEventListener('pointerup', onUp);
      bar.removeEventListener('pointercancel', onCancel);
      bar.removeEventListener('lostpointercapture', onCancel);
      if (bar.hasPointerCapture && bar.hasPointerCapture(g.pointer)) {
        bar.releasePointerCapture(g.pointer);
      }
      // A dragged thumb changes the value once, when it is let go; a
      // cancelled or lost drag changes nothing.
      var before = s.value;
      if (commit && g.drag) s.set(g.valueAt(ev));
      if (s.value === before) layout();
    }
    function onMove(ev) { if (gesture && ev.pointerId === gesture.pointer) gesture.move(ev); }
    function onUp(ev) { if (gesture && ev.pointerId === gesture.pointer) endGesture(true, ev); }
    function onCancel(ev) { if (gesture && ev.pointerId === gesture.pointer) endGesture(false, ev); }
    bar.addEventListener('pointerdown', function (e) {
      if (s.disabled || gesture || (e.pointerType === 'mouse' && e.button !== 0)) return;
      bar.focus();
      e.preventDefault();
      var r = bar.getBoundingClientRect();
      var scale = r.width / (bar.offsetWidth || r.width || 1);  // a window shown scaled down
      var alongOf = function (ev) {
        return ((s.vertical ? ev.clientY - r.top : ev.clientX - r.left) / scale);
      };
      var t = s.track;
      var thumbAt = function () {
        return t.start + (s.max > s.min ? t.span * (s.value - s.min) / (s.max - s.min) : 0);
      };
      var along = alongOf(e);
      var g = { pointer: e.pointerId, drag: false, repeat: 0, move: function () {} };
      gesture = g;
      // The bar follows the pointer even off its box. (A pointer the browser
      // no longer knows cannot be captured; its events still come here.)
      try {
        bar.setPointerCapture(e.pointerId);
      } catch (notActive) {
        // nothing to do: the pointer's events reach the bar as they are
      }
      bar.addEventListener('pointermove', onMove);
      bar.addEventListener('pointerup', onUp);
      bar.addEventListener('pointercancel', onCancel);
      bar.addEventListener('lostpointercapture', onCancel);
      // An arrow or the track: a step at once, and held, steps again and
      // again, as on the desktop; the track stops where the thumb reaches
      // the pointer.
      var stepOf = function (at) {
        if (at < t.start) return -s.step;
        if (at > t.start + t.span + t.length) return s.step;
        if (at < thumbAt()) return -s.page;
        if (at > thumbAt() + t.length) return s.page;
        return 0;
      };
      var first = stepOf(along);
      if (first !== 0) {
        var stepOnce = function () {
          if (stepOf(along) === first) s.set(s.value + first);
        };
        g.move = function (ev) { along = alongOf(ev); };
        stepOnce();
        var again = function () {
          if (gesture !== g) return;
          stepOnce();
          g.repeat = setTimeout(again, 50);
        };
        g.repeat = setTimeout(again, 400);
        return;
      }
      // The thumb: it follows the pointer.
      var grab = along - thumbAt();
      g.drag = true;
      g.valueAt = function (ev) {
        var a = alongOf(ev) - grab - t.start;
        return s.min + (t.span > 0 ? a / t.span : 0) * (s.max - s.min);
      };
      g.move = function (ev) {
        var pos = Math.max(0, Math.min(t.span, alongOf(ev) - grab - t.start));
        if (s.vertical) thumb.style.top = (t.start + pos) + 'px';
        else thumb.style.left = (t.start + pos) + 'px';
      };
    });
    return index;
  }

  function control(id, index) {
    var f = form(id);
    return f && index >= 0 && index < f.controls.length ? f.controls[index] : null;
  }
  function setAccessibleName(id, index, spoken) {
    var c = control(id, index);
    if (c) (c.input || c.el).setAttribute('aria-label', spoken);
  }
  // The keyboard visits the controls in the order of the page's elements,
  // every one with tabindex 0: the elements are put in the designed order.
  function setTabOrder(id, indices) {
    var f = form(id);
    f.firstFocus = null;
    for (var i = 0; i < indices.length; ++i) {
      var c = control(id, indices[i]);
      if (!c || c.kind === 'label') continue;
      var target = c.input || c.el;
      target.tabIndex = c.tabIndex = 0;
      f.client.appendChild(c.el);
      if (!f.firstFocus && c.el.style.display !== 'none') f.firstFocus = target;
    }
  }
  function setText(id, index, text) {
    var c = control(id, index);
    if (!c) return;
    if (c.kind === 'text') {
      c.el.value = text;
      c.el.setSelectionRange(0, 0);
      c.el.scrollLeft = 0;
    } else {
      c.el.textContent = text;
    }
  }
  function scrollValue(id, index) {
    var c = control(id, index);
    return c && c.scroll ? c.scroll.value : 0;
  }
  function setScrollValue(id, index, value) {
    var c = control(id, index);
    if (c && c.scroll) c.scroll.set(value);
  }
  function optionValue(id, index) {
    var c = control(id, index);
    return c && c.input ? (c.input.checked ? 1 : 0) : 0;
  }
  // Any control: a disabled one takes no clicks, keys or focus, and looks it.
  function setEnabled(id, index, enabled) {
    var c = control(id, index);
    if (!c) return;
    if (c.kind === 'button' || c.kind === 'text') c.el.disabled = !enabled;
    if (c.input) c.input.disabled = !enabled;
    if (c.scroll) {
      c.scroll.disabled = !enabled;
      c.el.tabIndex = enabled ? (c.tabIndex === undefined ? 0 : c.tabIndex) : -1;
      c.el.setAttribute('aria-disabled', String(!enabled));
      if (!enabled && document.activeElement === c.el) c.el.blur();
    }
    c.el.classList.toggle('w-disabled', !enabled);
  }
  function setVisible(id, index, visible) {
    var c = control(id, index);
    if (!c) return;
    c.el.style.display = visible ? '' : 'none';
  }
  function setToolTip(id, index, tip) {
    var c = control(id, index);
    if (c) c.el.title = tip;
  }
  function moveControl(id, index, left, top, width, height) {
    var c = control(id, index);
    if (!c) return;
    place(form(id), c.el, left, top, width, height);
    if (c.scroll) c.scroll.layout();
  }
  function addShortcut(id, key) { form(id).shortcuts[key.toLowerCase()] = true; }
  function onKey(f, e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.target && e.target.classList && e.target.classList.contains('w-text')) return;
    if (e.key.length !== 1 || !f.shortcuts[e.key.toLowerCase()]) return;
    if (Module._waves_key(f.cpp, e.key.toLowerCase().codePointAt(0))) e.preventDefault();
  }

  // ---- drawing: the canvas replays the scene's primitives ----
  function sizeCanvas(f) {
    var size = clientSize(f.id);
    var ratio = deviceRatio(f);
    f.cssWidth = size[0];
    f.cssHeight = size[1];
    f.ratio = ratio;
    f.canvas.style.width = size[0] + 'px';
    f.canvas.style.height = size[1] + 'px';
    f.canvas.width = Math.max(1, Math.round(size[0] * ratio));
    f.canvas.height = Math.max(1, Math.round(size[1] * ratio));
    Module._waves_resized(f.cpp, size[0], size[1], ratio);
  }
  function requestPaint(id) {
    var f = form(id);
    if (!f) return;
    f.dirty = true;
    requestFrames();
  }
  function hex(c) { return '#' + (0x1000000 + c).toString(16).slice(1); }
  // The buffer: its length, then each primitive's code and arguments
  // (web_painter.h).
  function replay(f, ptr) {
    var h = HEAPF32, i = (ptr >> 2) + 1, end = i + h[ptr >> 2];
    var ctx = f.ctx, scale = 1, n, k, fill = -1;
    // Lines of one look in a row (the dotted guides) go into one path,
    // stroked once: a stroke costs much more than a segment of a path, above
    // all where the canvas is drawn without a GPU. Dashes start afresh on
    // every segment, as they would alone.
    var path = null;
    function stroke() {
      if (path) ctx.stroke();
      path = null;
    }
    ctx.save();
    while (i < end) {
      var code = h[i];
      if (code !== 4) stroke();
      switch (code) {
        case 1:
          scale = h[i + 1];
          ctx.setTransform(scale, 0, 0, scale, 0, 0);
          i += 2;
          break;
        case 2:
          ctx.restore();
          ctx.save();
          fill = -1;
          if (h[i + 3] > 0) {
            ctx.beginPath();
            ctx.rect(h[i + 1], h[i + 2], h[i + 3], h[i + 4]);
            ctx.clip();
          }
          ctx.setTransform(scale, 0, 0, scale, 0, 0);
          i += 5;
          break;
        case 3:
          if (h[i + 5] !== fill) {
            fill = h[i + 5];
            ctx.fillStyle = hex(fill);
          }
          ctx.fillRect(h[i + 1], h[i + 2], h[i + 3], h[i + 4]);
          i += 6;
          break;
        case 4:
          var look = h[i + 5] + ',' + h[i + 6] + ',' + h[i + 7] + ',' + h[i + 8];
          if (look !== path) {
            stroke();
            path = look;
            ctx.strokeStyle = hex(h[i + 6]);
            ctx.lineWidth = h[i + 5];
            ctx.lineCap = 'butt';
            ctx.setLineDash(h[i + 7] > 0 ? [h[i + 7], h[i + 8]] : []);
            ctx.beginPath();
          }
          ctx.moveTo(h[i + 1], h[i + 2]);
          ctx.lineTo(h[i + 3], h[i + 4]);
          i += 9;
          break;
        case 5:
          n = h[i + 1];
          ctx.strokeStyle = hex(h[i + 3]);
          ctx.lineWidth = h[i + 2];
          ctx.setLineDash([]);
          // A stroke that is not smoothed covers whole pixels: centred in them.
          var shift = h[i + 4] ? 0 : 0.5;
          ctx.beginPath();
          for (k = 0; k < n; ++k) {
            var x = h[i + 5 + 2 * k] + shift, y = h[i + 6 + 2 * k] + shift;
            if (k === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
          }
          ctx.stroke();
          i += 5 + 2 * n;
          break;
        case 6:
          n = h[i + 6];
          var bytes = new Uint8Array(n);
          for (k = 0; k < n; ++k) bytes[k] = h[i + 7 + k];
          ctx.font = h[i + 3] + 'px ' + SANS;
          ctx.textBaseline = 'middle';
          ctx.textAlign = ['left', 'center', 'right'][h[i + 5]];
          fill = -1;
          ctx.fillStyle = hex(h[i + 4]);
          ctx.fillText(new TextDecoder().decode(bytes), h[i + 1], h[i + 2]);
          i += 7 + n;
          break;
        default:
          i = end;
      }
    }
    stroke();
    ctx.restore();
  }
  function paint(f) {
    if (f.root.style.display === 'none' || !f.dirty) return;
    f.dirty = false;
    replay(f, Module._waves_paint(f.cpp));
    f.painted += 1;
    // When each window first reached the screen, for the measurements.
    if (!f.firstPainted) {
      f.firstPainted = performance.now();
      if (!WavesDom.firstPainted) WavesDom.firstPainted = f.firstPainted;
    }
  }

  // ---- the display's frames: ticks and paints ----
  function setTimerOn(id, on) {
    form(id).timerOn = !!on;
    requestFrames();
  }
  function requestFrames() {
    if (frameLoop) return;
    frameLoop = true;
    requestAnimationFrame(onFrame);
  }
  function onFrame(now) {
    frameLoop = false;
    var busy = false;
    forms.forEach(function (f) {
      if (!f || f.root.style.display === 'none') return;
      fitWindow(f);
      var size = clientSize(f.id);
      if (f.cssWidth !== size[0] || f.cssHeight !== size[1] || f.ratio !== deviceRatio(f)) {
        sizeCanvas(f);
      }
      if (f.timerOn) {
        busy = true;
        Module._waves_frame(f.cpp, now);
      }
    });
    forms.forEach(function (f) { if (f) paint(f); });
    forms.forEach(function (f) {
      if (f && f.dirty && f.root.style.display !== 'none') busy = true;
    });
    if (busy) requestFrames();
  }
  window.addEventListener('resize', function () { requestFrames(); });

  function ended() {
    forms.forEach(function (f) { if (f) f.timerOn = false; });
    document.body.innerHTML = '';
    var p = document.createElement('p');
    p.className = 'w-ended';
    p.id = 'ended';
    p.textContent = 'The program has ended. Reload the page to start it again.';
    document.body.appendChild(p);
  }

  return {
    createForm: createForm, destroyForm: destroyForm, setCaption: setCaption,
    setWindowFont: setWindowFont, openForm: openForm,
    setMinimumSize: setMinimumSize, toFront: toFront,
    closeForm: closeForm, clientSize: clientSize, addButton: addButton, addLabel: addLabel,
    addTextBox: addTextBox, addOption: addOption, addScrollBar: addScrollBar,
    setAccessibleName: setAccessibleName, setTabOrder: setTabOrder, setText: setText,
    scrollValue: scrollValue, setScrollValue: setScrollValue, optionValue: optionValue,
    setEnabled: setEnabled, setVisible: setVisible, setToolTip: setToolTip, moveControl: moveControl,
    addShortcut: addShortcut, requestPaint: requestPaint, setTimerOn: setTimerOn,
    requestFrames: requestFrames, ended: ended, forms: forms,
  };
})();
