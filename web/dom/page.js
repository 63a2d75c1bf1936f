// One part of the page's DOM side (the parts are joined in order into one
// script by the build, web/CMakeLists.txt, and share one closure): its
// shared state, the page itself and what is announced.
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
  // A tool's notice ("SOUND: …", "ΗΧΟΣ: …": a name without digits before its
  // colon) takes the place of the same tool's notice still waiting: quick
  // presses are heard as where they ended, not as every step on the way.
  const toolOf = (line) => {
    const colon = line.indexOf(':');
    const name = colon > 0 && colon <= 24 ? line.slice(0, colon) : '';
    return /\d/.test(name) ? '' : name;
  };
  function announce(text) {
    const tool = toolOf(text);
    const kept = waiting ? waiting.split('\n').filter((line) => !tool || toolOf(line) !== tool) : [];
    kept.push(text);
    waiting = kept.join('\n');
    said.textContent = '';
    clearTimeout(saidTimer);
    saidTimer = setTimeout(() => {
      said.textContent = waiting;
      waiting = '';
    }, 50);
  }

