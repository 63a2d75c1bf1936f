// One part of the page's DOM side (the parts are joined in order into one
// script by the build, web/CMakeLists.txt, and share one closure): speech
// and sound.
  // ---- speech ----
  // What was handed to the browser's speech, newest last (tests read it).
  const spoken = [];
  const synth = () => window.speechSynthesis || null;
  const voices = () => (synth() ? synth().getVoices() : []);
  // The browser's voices, a line each: name, language tag, 1 for its
  // default; the program chooses among them (kit/voice_choice.h).
  const voiceList = () => voices().map((v) => `${v.name}\t${v.lang}\t${v.default ? 1 : 0}`).join('\n');
  // Says a text in the voice the program chose by its name (none: the
  // browser's own choice for the language).
  function speak(text, tag, voiceName) {
    spoken.push({ text, tag });
    const s = synth();
    if (!s) return;
    // A newer text replaces one still being said.
    s.cancel();
    const u = new SpeechSynthesisUtterance(text);
    u.lang = tag;
    const voice = voices().find((v) => v.name === voiceName);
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
  const voicesPending = () => !!synth() && !voicesListed && voices().length === 0 &&
    Date.now() - listingSince < 5000;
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
  // sound only from a click or a key). Kept a lead ahead of the context's
  // clock (soundWanted): 80 ms, so that the tone follows the frames closely;
  // each time the main thread stalled longer than that (a garbage
  // collection, a voice starting to speak) and the tone ran out, 60 ms more,
  // up to 300 ms, and back down by about 12 ms a second once ten seconds pass
  // without. A pause or a step still silences it at once (stopSound). Each
  // gap is kept in sound.gaps (seconds), for the tests' figures.
  // A browser with no output device (Firefox's) keeps the context suspended
  // whatever the press: once a resume asked for under a click or a key has
  // not started it within a second, there is no output to start, and saying
  // that a click is wanted would send the student to do again what they did.
  const sound = { ctx: null, next: 0, sources: new Set(), noOutput: false, asked: false,
                  lead: 0.08, lastGap: -1e9, gaps: [] };
  function soundWanted() {
    const ctx = sound.ctx;
    if (!ctx || ctx.state !== 'running') return 800;
    const now = ctx.currentTime;
    if (now - sound.lastGap > 10 && sound.lead > 0.08) sound.lead = Math.max(0.08, sound.lead - 0.0002);
    const ahead = Math.max(0, sound.next - now);
    return Math.max(0, Math.min(Math.round((sound.lead - ahead) * 48000), 0.3 * 48000));
  }
  function resumeSound(ctx) {
    const pressed = !navigator.userActivation || navigator.userActivation.isActive;
    ctx.resume().catch(() => {});
    if (!pressed || sound.asked) return;
    sound.asked = true;
    setTimeout(() => {
      sound.asked = false;
      if (ctx.state !== 'running') sound.noOutput = true;
    }, 1000);
  }
  function playSound(samples) {
    const frames = samples.length / 2;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 1;
    try {
      if (!sound.ctx) {
        sound.ctx = new Context({ sampleRate: 48000 });
        sound.ctx.onstatechange = () => {
          if (sound.ctx.state === 'running') sound.noOutput = false;
        };
      }
    } catch (e) {
      return 1;
    }
    const ctx = sound.ctx;
    if (ctx.state === 'suspended') resumeSound(ctx);
    if (ctx.state !== 'running') return sound.noOutput ? 1 : 2;
    if (frames === 0) return 0;
    const now = ctx.currentTime;
    if (sound.next === 0 || now - sound.next > 1) {
      // Starting, or again after a second with nothing to play (SOUND on
      // before START): not a tone that ran out.
      sound.next = now + 0.02;
    } else if (sound.next < now + 0.005) {
      // The tone ran out: the main thread came late.
      sound.gaps.push(now + 0.01 - sound.next);
      sound.lead = Math.min(0.3, sound.lead + 0.06);
      sound.lastGap = now;
      sound.next = now + 0.01;
    }
    if (sound.next > now + 0.4) return 0;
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

