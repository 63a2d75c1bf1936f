// The browser edition's tests that run inside the page, the same in every
// engine (Chromium, Firefox, WebKitGTK): a runner opens the page from
// file://, puts this script in, calls wavesSuite(expected) and reports what
// it returns. Input is made as the page receives it: clicks, typed keys, and
// pointer events of a mouse and of a finger.
window.wavesSuite = async function (expected) {
  'use strict';
  var failures = [];
  var errors = [];
  window.addEventListener('error', function (e) { errors.push(String(e.message)); });
  function check(ok, what) { if (!ok) failures.push(what); }
  function sleep(ms) { return new Promise(function (r) { setTimeout(r, ms); }); }
  async function until(test, ms) {
    var end = performance.now() + (ms || 5000);
    while (performance.now() < end) {
      if (test()) return true;
      await sleep(20);
    }
    return false;
  }
  const user = window.wavesUser;
  const front = user.front;
  const control = (name) => user.control(name);
  const text = user.text;
  function key(ch) {
    front().dispatchEvent(new KeyboardEvent('keydown', { key: ch, bubbles: true,
                                                         cancelable: true }));
  }
  const clock = user.clock;
  const sim = () => user.windowNamed('YOU CAN MAKE 2 MEDIA');
  const intro = () => user.windowNamed('SORMELIC WAVES');
  async function painted() { await user.frames(3); }
  // A pointer event of the given kind at a point of an element's box (0..1).
  function pointer(type, el, fx, fy, kind, id) {
    var r = el.getBoundingClientRect();
    var init = { bubbles: true, cancelable: true, pointerId: id || 7, pointerType: kind || 'mouse',
                 isPrimary: true, button: 0, buttons: type === 'pointerup' ? 0 : 1,
                 clientX: r.left + fx * r.width, clientY: r.top + fy * r.height };
    el.dispatchEvent(new PointerEvent(type, init));
  }
  // The colour of the canvas at a point of the simulation window's scene (its logical pixels).
  function pixel(x, y) {
    var c = user.canvasOf('YOU CAN MAKE 2 MEDIA');
    var d = c.canvas.getContext('2d').getImageData(Math.floor(x * c.ratio), Math.floor((y - c.top) * c.ratio),
                                                   1, 1).data;
    return [d[0], d[1], d[2]];
  }
  function cssWidth() { return user.canvasOf('YOU CAN MAKE 2 MEDIA').width; }
  function cssHeight() { return user.canvasOf('YOU CAN MAKE 2 MEDIA').height; }
  function column(x) { return Math.floor((x + 45) * cssWidth() / 1128 + 0.5); }
  function row(y) { return Math.floor((0.62 - y) * cssHeight() / 0.92 + 0.5); }
  function barColour(i) { return i < 30 ? '255,0,0' : i === 30 ? '0,255,0' : '0,0,0'; }
  function barsAt(positions) {
    var y = row(0.92 / 6) + 100;
    var wrong = [];
    for (var i = 0; i < 60; ++i) {
      if (pixel(column(Math.fround(positions[i])), y).join() !== barColour(i)) wrong.push(i);
    }
    return wrong;
  }

  // ---- the introduction, the window list ----
  check(front() === intro(), 'the introduction is in front at first');
  var tasks = function () {
    return user.tasks().map(function (t) {
      return t.textContent + (t.getAttribute('aria-current') ? '*' : '');
    }).join('|');
  };
  check(tasks() === 'SORMELIC WAVES*', 'the window list shows the introduction: ' + tasks());
  var focusedName = function () {
    var el = document.activeElement && document.activeElement.closest('[data-name]');
    return el ? el.dataset.name : '';
  };
  check(focusedName() === 'Command4', 'NEXT has the focus first: ' + focusedName());
  control('Command4').click();
  await painted();
  check(focusedName() === 'diafor', 'START has the focus first: ' + focusedName());
  // The option pair's arrows go as the options stand: FIXED END above FREE END.
  var arrow = function (name) {
    document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true,
                                                                        cancelable: true }));
  };
  var chosen = function (name) { return control(name).querySelector('input').checked; };
  control('elefthero1').querySelector('input').focus();
  arrow('ArrowUp');
  check(focusedName() === 'stathero1' && chosen('stathero1'), 'Up from FREE END to FIXED END');
  arrow('ArrowUp');
  check(focusedName() === 'stathero1' && chosen('stathero1'), 'Up at FIXED END stays');
  arrow('ArrowDown');
  check(focusedName() === 'elefthero1' && chosen('elefthero1') && !chosen('stathero1'),
        'Down chooses FREE END');
  // OPEN END, the third of the window's ends, stands with the wave's tools.
  arrow('ArrowRight');
  check(focusedName() === 'openEnd' && chosen('openEnd'), 'Right from FREE END to OPEN END');
  arrow('ArrowRight');
  check(focusedName() === 'openEnd', 'Right at the last stays');
  control('stathero1').querySelector('input').click();
  check(front() === sim(), 'NEXT brings the simulation to the front');
  check(tasks() === 'SORMELIC WAVES|YOU CAN MAKE 2 MEDIA*', 'the window list: ' + tasks());
  var rest = [];
  for (var i = 0; i < 61; ++i) rest.push((i + 1) * expected.spacing);
  var wrong = barsAt(rest);
  check(wrong.length === 0, 'bars at rest where their places are: ' + wrong.slice(0, 5));

  // ---- a finger on a scroll bar ----
  var c1 = function () { return user.value('cmeso1'); };
  var bar = control('cmeso1');
  var thumb = function () { return bar.querySelector('.w-thumb'); };
  // The finger moves to one point and lifts there (the thumb follows it).
  var start = thumb().getBoundingClientRect();
  var at = function (type) {
    bar.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, pointerId: 11, pointerType: 'touch', isPrimary: true,
      button: 0, buttons: type === 'pointerup' ? 0 : 1,
      clientX: start.left + 3 * start.width, clientY: start.top + start.height / 2 }));
  };
  pointer('pointerdown', thumb(), 0.5, 0.5, 'touch', 11);
  at('pointermove');
  check(c1() === 5, 'a dragged thumb changes no value until it is let go');
  var preview = bar.getAttribute('data-preview') || '';
  check(/^c1 = [0-9]\.[0-9][0-9]$/.test(preview) && preview !== 'c1 = 0.05',
        'while dragged, the thumb shows what it will set: ' + preview);
  at('pointerup');
  check(c1() > 5 && text('Label1') === 'c1 = ' + (c1() / 100).toFixed(2),
        'a finger drags the thumb: c1 ' + c1() + ', ' + text('Label1'));
  check(text('Label1') === preview && !bar.getAttribute('data-preview'),
        'let go, it sets what it showed (' + preview + '), and the preview goes');
  user.drag('cmeso1', 5);
  check(c1() === 5, 'a drag sets the value it is let go at: ' + c1());
  pointer('pointerdown', thumb(), 0.5, 0.5, 'touch', 12);
  pointer('pointermove', thumb(), 4.0, 0.5, 'touch', 12);
  pointer('pointercancel', thumb(), 4.0, 0.5, 'touch', 12);
  check(c1() === 5, 'a cancelled drag changes nothing: ' + c1());
  pointer('pointerdown', bar, 0.97, 0.5, 'touch', 13);
  pointer('pointerup', bar, 0.97, 0.5, 'touch', 13);
  check(c1() === 6 && text('Label1') === 'c1 = 0.06',
        'after a cancelled drag, a tap on the right arrow is one step: ' + text('Label1'));
  pointer('pointerdown', bar, 0.97, 0.5, 'mouse', 14);
  await sleep(900);
  pointer('pointerup', bar, 0.97, 0.5, 'mouse', 14);
  check(c1() >= 12, 'holding the arrow repeats: ' + c1());
  var held = c1();
  await sleep(200);
  check(c1() === held, 'letting go stops the repeat');
  user.drag('cmeso1', 5);

  // ---- the window list brings a window forward; nothing is lost ----
  user.drag('cmesso2', 40);
  user.tasks()[0].click();
  check(front() === intro(), 'the list brings the introduction forward');
  check(!!sim(), 'the simulation stays open behind');
  user.tasks()[1].click();
  check(front() === sim() && user.value('cmesso2') === 40,
        'back in front, with its values: c2 ' + user.value('cmesso2'));
  user.drag('cmesso2', 30);
  user.tasks()[0].click();
  control('Command4').click();
  await painted();

  // ---- a run against the engine's frames ----
  control('diafor').click();
  control('lessonPause').click();
  for (var k = 0; k < expected.frame + 1; ++k) key('.');
  await painted();
  check(clock() === expected.frame + 1, 'FRAME FORWARD to frame ' + expected.frame + ': ' + clock());
  wrong = barsAt(expected.positions);
  check(wrong.length === 0, 'bars where the engine puts frame ' + expected.frame + ': ' +
        wrong.slice(0, 5));
  check(text('lessonFrame') === 'frame ' + expected.frame, 'frame read-out: ' + text('lessonFrame'));
  // Held down, FRAME FORWARD runs frame by frame; the click of letting go
  // is no extra frame.
  var forward = control('lessonFrameForward');
  var before = clock();
  pointer('pointerdown', forward, 0.5, 0.5, 'touch', 31);
  await sleep(900);
  pointer('pointerup', forward, 0.5, 0.5, 'touch', 31);
  var held = clock();
  forward.click();
  check(held >= before + 6 && clock() === held, 'holding FRAME FORWARD repeats: ' + before +
        ' to ' + held + ', ' + clock() + ' after letting go');
  var back = control('lessonFrameBack');
  pointer('pointerdown', back, 0.5, 0.5, 'mouse', 32);
  await sleep(900);
  pointer('pointerup', back, 0.5, 0.5, 'mouse', 32);
  back.click();
  check(clock() <= held - 6, 'holding FRAME BACK repeats: ' + held + ' to ' + clock());
  while (clock() > expected.frame + 1) key(',');
  while (clock() < expected.frame + 1) key('.');
  key('g');
  await painted();
  check(text('lessonGraph') === 'HIDE GRAPH', 'G shows the graph');
  key('k');
  before = clock();
  await sleep(600);
  check(clock() > before + 15, 'CONTINUE animates: ' + before + ' to ' + clock());

  // ---- HAND: a finger on the last bar moves particle 59 ----
  control('lessonSource').click();
  control('lessonSource').click();
  await painted();
  var canvas = user.canvasOf('YOU CAN MAKE 2 MEDIA');
  check(text('lessonSource') === 'SOURCE: HAND', 'SOURCE goes round to HAND: ' + text('lessonSource'));
  check(getComputedStyle(canvas.canvas).touchAction === 'pinch-zoom',
        'with the hand, a touch on the drawing is the page\'s: touch-action ' +
        getComputedStyle(canvas.canvas).touchAction);
  control('diafor').click();
  await painted();
  // Where bar 59 stands at rest, as a share of the canvas's box.
  var handX = column(60 * expected.spacing) / canvas.width;
  var handY = (row(0.92 / 6) + 100 - canvas.top) / (canvas.height - canvas.top);
  pointer('pointerdown', canvas.canvas, handX, handY, 'touch', 41);
  for (k = 1; k <= 8; ++k) {
    pointer('pointermove', canvas.canvas, handX + k * 0.004, handY, 'touch', 41);
    await user.frames(1);
  }
  pointer('pointerup', canvas.canvas, handX + 0.032, handY, 'touch', 41);
  check(user.value('lessonHand') > 0, 'a finger drags the hand: ' + user.value('lessonHand'));
  check(/^hand = [0-9]/.test(text('lessonHandShown')) && text('lessonHandShown') !== 'hand = 0.00',
        'its read-out: ' + text('lessonHandShown'));
  var sent = await until(function () {
    return text('lessonWaveShown').indexOf('the hand sent a stretch of ') >= 0;
  }, 4000);
  check(sent, 'the hand\'s stretch is told: ' + text('lessonWaveShown'));
  control('lessonSource').click();
  await painted();
  check(text('lessonSource') === 'SOURCE: PULSE' && getComputedStyle(canvas.canvas).touchAction !== 'pinch-zoom',
        'back to the pulse, the drawing lets a touch scroll again: ' +
        getComputedStyle(canvas.canvas).touchAction);

  // ---- random use, the finger among its actions ----
  var buttons = ['diafor', 'Command4', 'Command5', 'lessonPause', 'lessonFrameBack',
                 'lessonFrameForward', 'lessonSpeed', 'lessonGraph', 'elefthero1', 'stathero1'];
  var bars = ['cmeso1', 'cmesso2', 'platos'];
  var seed = 20261213;
  function random(n) { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; }
  for (var step = 0; step < 250; ++step) {
    if (front() !== sim()) {
      control('Command4').click();
      continue;
    }
    var what = random(6);
    if (what === 0) {
      var b = control(buttons[random(buttons.length)]);
      if (b) (b.querySelector('input') || b).click();
    } else if (what === 1) {
      var el = control(bars[random(3)]);
      var kind = random(2) ? 'touch' : 'mouse';
      var at = random(100) / 100;
      pointer('pointerdown', el, at, at, kind, 20 + step);
      if (random(2)) pointer('pointermove', el, random(100) / 100, 0.5, kind, 20 + step);
      pointer(random(4) ? 'pointerup' : 'pointercancel', el, at, 0.5, kind, 20 + step);
    } else if (what === 2) {
      key(',.kg<>'[random(6)]);
    } else if (what === 3) {
      user.tasks()[random(2)].click();
    } else {
      await sleep(random(40));
    }
  }
  if (front() !== sim()) user.tasks()[1].click();
  ['cmeso1', 'cmesso2', 'platos'].forEach(function (n, j) { user.drag(n, [5, 30, 5][j]); });
  if (!control('stathero1').querySelector('input').checked) {
    control('stathero1').querySelector('input').click();
  }
  key('>'); key('>');
  user.tasks()[0].click();
  control('Command4').click();
  await painted();
  control('diafor').click();
  if (text('lessonPause') === 'PAUSE') control('lessonPause').click();
  for (k = 0; k < expected.frame + 1; ++k) key('.');
  await painted();
  wrong = barsAt(expected.positions);
  check(clock() === expected.frame + 1 && wrong.length === 0,
        'after random use, exact: clock ' + clock() + ', bars ' + wrong.slice(0, 5));
  key('k');
  before = clock();
  await sleep(400);
  check(clock() > before + 10, 'and animating');
  check(errors.length === 0, 'no page error: ' + errors.join('; '));
  return failures;
};
