// The browser's side of the window operations: DOM controls and a canvas for
// each window, painted on the display's frames. The program's C++ calls in
// through the functions of web_form.cpp; events go back through the exported
// functions _waves_event, _waves_frame, _waves_closed, _waves_resized and
// _waves_key, each given the C++ form it belongs to.
var WavesDom = (function () {
  'use strict';
  var TWIPS_PER_PIXEL = 15;
  var TITLE_HEIGHT = 24;
  var SERIF = '"Times New Roman Greek", "Times New Roman", "Liberation Serif", serif';
  var SANS = 'Arial, "Liberation Sans", sans-serif';
  var CONTROL_BACKGROUND = '#efefef';
  var forms = [];
  var zTop = 10;
  var frameLoop = false;

  // Something on the canvas changed: paint it with the next display frame.
  function touch(f, lines) {
    if (lines) f.staticDirty = true;
    f.dirty = true;
    requestFrames();
  }
  function px(twips) { return Math.floor((twips + 7) / TWIPS_PER_PIXEL); }
  function rgb(c) { return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')'; }
  function fontCss(points, serif) {
    return Math.round(points * 96 / 72) + 'px ' + (serif ? SERIF : SANS);
  }

  function ensureStyle() {
    if (document.getElementById('waves-style')) return;
    var style = document.createElement('style');
    style.id = 'waves-style';
    style.textContent = [
      'html, body { margin: 0; padding: 0; overflow: hidden; background: #808080; }',
      '.w-window { position: fixed; inset: 0; background: ' + CONTROL_BACKGROUND + '; }',
      '.w-title { position: absolute; left: 0; right: 0; top: 0; height: ' + TITLE_HEIGHT +
        'px; background: #4a6ea9; color: white; font: bold 13px ' + SANS +
        '; line-height: ' + TITLE_HEIGHT + 'px; text-align: center; user-select: none; }',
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
      '.w-button:disabled { color: #a0a0a0; }',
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
      '.w-ended { font: 18px ' + SANS + '; color: #000; background: #fff; position: fixed; ' +
        'inset: 0; padding: 24px; }',
    ].join('\n');
    document.head.appendChild(style);
  }

  // ---- windows ----
  function createForm(cppForm) {
    ensureStyle();
    var f = {
      cpp: cppForm, id: forms.length, controls: [], lines: [], groups: [], graph: null,
      mapping: null, lineWidth: 1, lineStyle: 0, timerOn: false, background: null,
      staticDirty: true, dirty: true, shortcuts: {}, font: fontCss(8.25, false),
    };
    f.root = document.createElement('div');
    f.root.className = 'w-window';
    f.root.style.display = 'none';
    f.title = document.createElement('div');
    f.title.className = 'w-title';
    f.caption = document.createElement('span');
    f.title.appendChild(f.caption);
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
    f.layer = document.createElement('canvas');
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
    f.caption.textContent = text;
    f.root.setAttribute('aria-label', text);
    f.root.setAttribute('role', 'dialog');
  }
  function setWindowFont(id, points, serif) {
    var f = form(id);
    f.font = fontCss(points, serif);
    f.client.style.font = f.font;
  }
  function setBackgroundWhite(id) { form(id).background = '#ffffff'; touch(form(id), true); }
  // Only the window in front takes the keyboard and the mouse, as each
  // desktop window has its own focus chain.
  function frontWindowOnly() {
    var front = null;
    forms.forEach(function (f) {
      if (f && f.root.style.display !== 'none' &&
          (!front || Number(f.root.style.zIndex) > Number(front.root.style.zIndex))) front = f;
    });
    forms.forEach(function (f) { if (f) f.root.inert = f !== front; });
    return front;
  }
  function openForm(id) {
    var f = form(id);
    var first = f.root.style.display === 'none';
    f.root.style.display = 'block';
    f.root.style.zIndex = String(++zTop);
    frontWindowOnly();
    if (first) sizeCanvas(f);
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
  function clientWidth(id) { return form(id).client.clientWidth || window.innerWidth; }
  function clientHeight(id) {
    return form(id).client.clientHeight || Math.max(window.innerHeight - TITLE_HEIGHT, 1);
  }

  // ---- controls ----
  function place(f, el, left, top, width, height) {
    el.style.left = px(left) + 'px';
    el.style.top = px(top) + 'px';
    el.style.width = px(width) + 'px';
    el.style.height = px(height) + 'px';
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
    fitCaption(b, px(width), f.font);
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
      var w = px(width), h = px(height);
      var a = s.vertical ? w : h;  // arrows are square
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
    bar.addEventListener('pointerdown', function (e) {
      bar.focus();
      var r = bar.getBoundingClientRect();
      var along = s.vertical ? e.clientY - r.top : e.clientX - r.left;
      var t = s.track;
      var thumbAt = t.start + (s.max > s.min ? t.span * (s.value - s.min) / (s.max - s.min) : 0);
      e.preventDefault();
      if (along < t.start) { s.set(s.value - s.step); return; }
      if (along > t.start + t.span + t.length) { s.set(s.value + s.step); return; }
      if (along < thumbAt) { s.set(s.value - s.page); return; }
      if (along > thumbAt + t.length) { s.set(s.value + s.page); return; }
      // A dragged thumb changes the value once, when it is let go.
      var grab = along - thumbAt;
      bar.setPointerCapture(e.pointerId);
      function valueAt(ev) {
        var a = (s.vertical ? ev.clientY - r.top : ev.clientX - r.left) - grab - t.start;
        return s.min + (t.span > 0 ? a / t.span : 0) * (s.max - s.min);
      }
      function move(ev) {
        var pos = Math.max(0, Math.min(t.span, (s.vertical ? ev.clientY - r.top :
          ev.clientX - r.left) - grab - t.start));
        if (s.vertical) thumb.style.top = (t.start + pos) + 'px';
        else thumb.style.left = (t.start + pos) + 'px';
      }
      function up(ev) {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', up);
        var before = s.value;
        s.set(valueAt(ev));
        if (s.value === before) layout();
      }
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', up);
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
  function setTabOrder(id, indices) {
    var f = form(id);
    var n = 1;
    f.firstFocus = null;
    for (var i = 0; i < indices.length; ++i) {
      var c = control(id, indices[i]);
      if (!c || c.kind === 'label') continue;
      var target = c.input || c.el;
      target.tabIndex = n++;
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
  function setEnabled(id, index, enabled) {
    var c = control(id, index);
    if (c && c.kind === 'button') c.el.disabled = !enabled;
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

  // ---- drawing ----
  function sizeCanvas(f) {
    var w = clientWidth(f.id), h = clientHeight(f.id);
    var ratio = window.devicePixelRatio || 1;
    f.cssWidth = w;
    f.cssHeight = h;
    f.ratio = ratio;
    f.canvas.style.width = w + 'px';
    f.canvas.style.height = h + 'px';
    f.canvas.width = Math.max(1, Math.round(w * ratio));
    f.canvas.height = Math.max(1, Math.round(h * ratio));
    f.staticDirty = true;
    f.dirty = true;
  }
  function setUserCoordinates(id, x1, y1, x2, y2) {
    var f = form(id);
    if (!(x2 !== x1 && y2 !== y1)) return;
    // Shapes keep their place on the window; their coordinates change units.
    var before = mappingOf(f);
    f.mapping = { x1: x1, y1: y1, x2: x2, y2: y2 };
    var after = mappingOf(f);
    f.groups.forEach(function (g) {
      g.shapes.forEach(function (s) {
        s.left = after.userX(before.pixelX(s.left));
        s.top = after.userY(before.pixelY(s.top));
      });
    });
    touch(f, true);
  }
  // As the desktop maps: the nearest logical pixel, then its first device pixel.
  function mappingOf(f) {
    var w = Math.max(f.cssWidth || clientWidth(f.id), 1);
    var h = Math.max(f.cssHeight || clientHeight(f.id), 1);
    var m = f.mapping || { x1: 0, y1: 0, x2: w, y2: h };
    var snap = function (p) {
      if (!isFinite(p)) return -1000000;
      return Math.floor(Math.max(-1e6, Math.min(1e6, p)) + 0.5);
    };
    return {
      w: w, h: h,
      pixelX: function (x) { return (x - m.x1) * w / (m.x2 - m.x1); },
      pixelY: function (y) { return (y - m.y1) * h / (m.y2 - m.y1); },
      userX: function (p) { return m.x1 + p * (m.x2 - m.x1) / w; },
      userY: function (p) { return m.y1 + p * (m.y2 - m.y1) / h; },
      column: function (x) { return snap((x - m.x1) * w / (m.x2 - m.x1)); },
      row: function (y) { return snap((y - m.y1) * h / (m.y2 - m.y1)); },
    };
  }
  function userCoordinates(id) {
    var f = form(id);
    var m = f.mapping || { x1: 0, y1: 0, x2: clientWidth(id), y2: clientHeight(id) };
    return [m.y1, m.y2 - m.y1, m.x2 - m.x1];
  }
  function clearLines(id) { var f = form(id); f.lines = []; touch(f, true); }
  function setLineWidth(id, w) { form(id).lineWidth = w; }
  function setLineStyle(id, s) { form(id).lineStyle = s; }
  function addLine(id, x1, y1, x2, y2, r, g, b) {
    var f = form(id);
    f.lines.push({ x1: x1, y1: y1, x2: x2, y2: y2, color: rgb([r, g, b]),
                   dotted: f.lineStyle === 2, width: f.lineWidth });
    touch(f, true);
  }
  function addShapeGroup(id, circle, count, widthPx, heightPx) {
    var f = form(id);
    var m = mappingOf(f);
    var shapes = [];
    for (var i = 0; i < count; ++i) {
      shapes.push({ left: m.userX(0), top: m.userY(0), visible: true, color: 'rgb(0,0,0)' });
    }
    f.groups.push({ circle: !!circle, widthPx: widthPx, heightPx: heightPx, shapes: shapes });
    touch(f, false);
    return f.groups.length - 1;
  }
  function shape(id, group, index) {
    var g = form(id).groups[group];
    return g && index >= 0 && index < g.shapes.length ? g.shapes[index] : null;
  }
  function setShapeLeft(id, group, index, x) {
    var s = shape(id, group, index);
    if (s && isFinite(x)) { s.left = x; touch(form(id), false); }
  }
  function setShapeTop(id, group, index, y) {
    var s = shape(id, group, index);
    if (s && isFinite(y)) { s.top = y; touch(form(id), false); }
  }
  function setShapeVisible(id, group, index, visible) {
    var s = shape(id, group, index);
    if (s) { s.visible = !!visible; touch(form(id), false); }
  }
  function setShapeColor(id, group, index, r, g, b) {
    var s = shape(id, group, index);
    if (s) { s.color = rgb([r, g, b]); touch(form(id), false); }
  }
  function setGraph(id, graph) { form(id).graph = graph; touch(form(id), false); }

  function devicePixel(logical, ratio) { return Math.floor(logical * ratio); }
  function deviceWidth(logical, ratio) { return Math.max(1, Math.round(logical * ratio)); }

  // The lines, kept in a layer of their own that changes only with them.
  function paintLines(f, m) {
    var ctx = f.layer.getContext('2d');
    var ratio = f.ratio;
    var W = f.layer.width, H = f.layer.height;
    ctx.fillStyle = f.background || CONTROL_BACKGROUND;
    ctx.fillRect(0, 0, W, H);
    f.lines.forEach(function (line) {
      var ax = m.pixelX(line.x1), ay = m.pixelY(line.y1);
      var bx = m.pixelX(line.x2), by = m.pixelY(line.y2);
      if (!isFinite(ax + ay + bx + by)) return;
      var clip = clipToBox(ax, ay, bx, by, -2, -2, m.w + 2, m.h + 2);
      if (!clip) return;
      var snap = function (p) { return devicePixel(Math.floor(p + 0.5), ratio); };
      var fx = snap(clip[0]), fy = snap(clip[1]), tx = snap(clip[2]), ty = snap(clip[3]);
      var thickness = deviceWidth(line.width, ratio);
      if (fx === tx) {
        // A column of whole device pixels; its dots counted from the line's
        // start, each as long as the line is wide, with gaps twice as long.
        var top = Math.max(Math.min(fy, ty), 0), bottom = Math.min(Math.max(fy, ty), H - 1);
        if (top > bottom) return;
        ctx.fillStyle = line.color;
        if (!line.dotted) { ctx.fillRect(fx, top, thickness, bottom - top + 1); return; }
        var period = 3 * thickness;
        var first = top - (((top - fy) % period) + period) % period;
        ctx.strokeStyle = line.color;
        ctx.lineWidth = thickness;
        ctx.setLineDash([thickness, 2 * thickness]);
        ctx.beginPath();
        ctx.moveTo(fx + thickness / 2, first);
        ctx.lineTo(fx + thickness / 2, bottom + 1);
        ctx.stroke();
        ctx.setLineDash([]);
        return;
      }
      ctx.strokeStyle = line.color;
      ctx.lineWidth = thickness;
      ctx.setLineDash(line.dotted ? [thickness, 2 * thickness] : []);
      ctx.beginPath();
      ctx.moveTo(fx + 0.5, fy + 0.5);
      ctx.lineTo(tx + 0.5, ty + 0.5);
      ctx.stroke();
      ctx.setLineDash([]);
    });
  }
  function clipToBox(ax, ay, bx, by, loX, loY, hiX, hiY) {
    var t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
    var p = [-dx, dx, -dy, dy], q = [ax - loX, hiX - ax, ay - loY, hiY - ay];
    for (var i = 0; i < 4; ++i) {
      if (p[i] === 0) { if (q[i] < 0) return null; continue; }
      var r = q[i] / p[i];
      if (p[i] < 0) t0 = Math.max(t0, r); else t1 = Math.min(t1, r);
      if (t0 > t1) return null;
    }
    return [ax + t0 * dx, ay + t0 * dy, ax + t1 * dx, ay + t1 * dy];
  }
  function graphBand(f, m) {
    var g = f.graph;
    if (!g) return null;
    var top = m.row(g.barTop) + px(g.barHeightTwips) + 8;
    var bottom = m.h - 8;
    if (bottom - top < 48) return null;
    return { left: 0, top: top, right: m.w - 1, bottom: bottom };
  }
  function paintGraph(f, m, ctx) {
    var band = graphBand(f, m);
    if (!band) return;
    var g = f.graph;
    var h = band.bottom - band.top + 1;
    var rowOf = function (y) {
      var t = (1 - Math.max(-1, Math.min(1, y))) / 2;
      return band.top + t * (h - 1);
    };
    ctx.save();
    ctx.scale(f.ratio, f.ratio);
    ctx.beginPath();
    ctx.rect(band.left, band.top, band.right - band.left + 1, h);
    ctx.clip();
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(band.left, band.top, band.right - band.left + 1, h);
    ctx.strokeStyle = 'rgb(190,190,190)';
    ctx.lineWidth = 1;
    ctx.strokeRect(band.left + 0.5, band.top + 0.5, band.right - band.left, h - 1);
    ctx.strokeStyle = 'rgb(140,140,140)';
    ctx.beginPath();
    ctx.moveTo(band.left, Math.round(rowOf(0)) + 0.5);
    ctx.lineTo(band.right, Math.round(rowOf(0)) + 0.5);
    ctx.stroke();
    var jx = m.pixelX(g.junctionX);
    if (isFinite(jx)) {
      ctx.strokeStyle = 'rgb(90,90,90)';
      ctx.setLineDash([4, 2]);
      ctx.beginPath();
      ctx.moveTo(Math.round(jx) + 0.5, band.top);
      ctx.lineTo(Math.round(jx) + 0.5, band.bottom);
      ctx.stroke();
      ctx.setLineDash([]);
    }
    g.curves.forEach(function (c) {
      ctx.strokeStyle = rgb(c.color);
      ctx.lineWidth = 2;
      ctx.beginPath();
      c.points.forEach(function (p, i) {
        var x = m.pixelX(p[0]), y = rowOf(p[1]);
        if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
      });
      ctx.stroke();
    });
    ctx.font = '12px ' + SANS;
    ctx.textBaseline = 'middle';
    g.texts.forEach(function (t) {
      ctx.fillStyle = rgb(t.color);
      ctx.textAlign = t.align === 2 ? 'right' : t.align === 1 ? 'center' : 'left';
      ctx.fillText(t.text, m.pixelX(t.x), rowOf(t.y));
    });
    ctx.restore();
  }
  function paint(f) {
    if (f.root.style.display === 'none') return;
    if (f.cssWidth !== clientWidth(f.id) || f.cssHeight !== clientHeight(f.id) ||
        f.ratio !== (window.devicePixelRatio || 1)) {
      sizeCanvas(f);
    }
    if (!f.dirty && !f.staticDirty) return;
    var ctx = f.canvas.getContext('2d');
    // A window with nothing drawn on it (the introduction) shows its own
    // background through the canvas: nothing to paint.
    var blank = !f.lines.length && !f.graph && f.groups.every(function (g) {
      return g.shapes.every(function (s) { return !s.visible; });
    });
    if (blank) {
      if (!f.blank) ctx.clearRect(0, 0, f.canvas.width, f.canvas.height);
      f.blank = true;
      f.dirty = f.staticDirty = false;
      markPainted(f);
      return;
    }
    f.blank = false;
    var m = mappingOf(f);
    if (f.layer.width !== f.canvas.width || f.layer.height !== f.canvas.height) {
      f.layer.width = f.canvas.width;
      f.layer.height = f.canvas.height;
      f.staticDirty = true;
    }
    if (f.staticDirty) paintLines(f, m);
    f.staticDirty = false;
    f.dirty = false;
    ctx.drawImage(f.layer, 0, 0);
    var ratio = f.ratio;
    f.groups.forEach(function (g) {
      g.shapes.forEach(function (s) {
        if (!s.visible) return;
        var x = devicePixel(m.column(s.left), ratio), y = devicePixel(m.row(s.top), ratio);
        var w = deviceWidth(g.widthPx, ratio), h = deviceWidth(g.heightPx, ratio);
        if (!g.circle && (g.widthPx <= 2 || g.heightPx <= 2)) {
          ctx.fillStyle = s.color;
          ctx.fillRect(x, y, w, h);
          return;
        }
        ctx.strokeStyle = s.color;
        ctx.lineWidth = deviceWidth(1, ratio);
        if (g.circle) {
          ctx.beginPath();
          ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
          ctx.stroke();
        } else {
          ctx.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
        }
      });
    });
    paintGraph(f, m, ctx);
    markPainted(f);
  }
  function markPainted(f) {
    f.painted = (f.painted || 0) + 1;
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
      if (f.cssWidth !== clientWidth(f.id) || f.cssHeight !== clientHeight(f.id)) {
        sizeCanvas(f);
        Module._waves_resized(f.cpp);
      }
      if (f.timerOn) {
        busy = true;
        Module._waves_frame(f.cpp, now);
      }
    });
    forms.forEach(function (f) { if (f) paint(f); });
    forms.forEach(function (f) { if (f && (f.dirty || f.staticDirty)) busy = true; });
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
    setWindowFont: setWindowFont, setBackgroundWhite: setBackgroundWhite, openForm: openForm,
    hideForm: hideForm, closeForm: closeForm, clientWidth: clientWidth,
    clientHeight: clientHeight, addButton: addButton, addLabel: addLabel,
    addTextBox: addTextBox, addOption: addOption, addScrollBar: addScrollBar,
    setAccessibleName: setAccessibleName, setTabOrder: setTabOrder, setText: setText,
    scrollValue: scrollValue, setScrollValue: setScrollValue, optionValue: optionValue,
    setEnabled: setEnabled, setToolTip: setToolTip, moveControl: moveControl,
    addShortcut: addShortcut, setUserCoordinates: setUserCoordinates,
    userCoordinates: userCoordinates, clearLines: clearLines, setLineWidth: setLineWidth,
    setLineStyle: setLineStyle, addLine: addLine, addShapeGroup: addShapeGroup,
    setShapeLeft: setShapeLeft, setShapeTop: setShapeTop, setShapeVisible: setShapeVisible,
    setShapeColor: setShapeColor, setGraph: setGraph, setTimerOn: setTimerOn,
    requestFrames: requestFrames, ended: ended, forms: forms,
  };
})();
