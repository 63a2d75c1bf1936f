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

