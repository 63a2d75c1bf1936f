// Packs the program for the page: every student downloads it. The script and
// its WebAssembly go into the page as one gzip-compressed block, written as
// text five characters to four bytes (base64 takes four to three: the page
// is 8 KB smaller), that a few lines of loader unpack while the page starts
// (a plain loop, then the browser's own DecompressionStream), about a third
// of their size as they come.
//   node pack_wasm.js split SCRIPT SCRIPT_OUT WASM_OUT
// takes the WebAssembly, which the compiler puts in as a base64 data address,
// out of the script;
//   node pack_wasm.js bundle SCRIPT WASM ZOPFLI
// writes the loader with both, the script (minified by then) first: the
// loader runs it with the WebAssembly's bytes as WavesWasm, which
// waves_dom.js instantiates. ZOPFLI is the zopfli program: it writes the
// same gzip format as zlib, about 8 % smaller, and takes a second or two.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

// Four bytes to five characters of 85: the printable ASCII from '!' on,
// leaving out '"' and '\' (they would end or escape the script's string)
// and '<' (a "</script" would end the page's script element). The last
// group is padded with zeros; the loader knows the length.
function base85(bytes) {
  const digits = [];
  for (let c = 33; digits.length < 85; ++c) {
    if (c !== 34 && c !== 60 && c !== 92) digits.push(String.fromCharCode(c));
  }
  const padded = Buffer.alloc(Math.ceil(bytes.length / 4) * 4);
  bytes.copy(padded);
  let out = '';
  for (let i = 0; i < padded.length; i += 4) {
    let v = padded.readUInt32BE(i);
    const group = new Array(5);
    for (let k = 4; k >= 0; --k) {
      group[k] = digits[v % 85];
      v = Math.floor(v / 85);
    }
    out += group.join('');
  }
  return out;
}
const [mode, ...files] = process.argv.slice(2);
if (mode === 'split') {
  const [input, output, wasmOutput] = files;
  const script = fs.readFileSync(input, 'utf8');
  const prefix = 'wasmBinaryFile="data:application/octet-stream;base64,';
  const start = script.indexOf(prefix);
  if (start < 0) throw new Error(`${input}: no WebAssembly data address`);
  const end = script.indexOf('"', start + prefix.length);
  fs.writeFileSync(wasmOutput, Buffer.from(script.slice(start + prefix.length, end), 'base64'));
  fs.writeFileSync(output, script.slice(0, start) + prefix + script.slice(end));
} else if (mode === 'bundle') {
  const [scriptFile, wasmFile, zopfli] = files;
  const script = fs.readFileSync(scriptFile);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(script.length);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'waves-pack-'));
  const raw = path.join(dir, 'page.bin');
  fs.writeFileSync(raw, Buffer.concat([length, script, fs.readFileSync(wasmFile)]));
  let zipped;
  try {
    zipped = execFileSync(zopfli, ['-c', '--gzip', '--i15', raw], { maxBuffer: 1 << 26 });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const packed = base85(zipped);
  process.stdout.write(
    // Marks on the page's timeline say where the time to open goes.
    `(async()=>{const m=performance.mark.bind(performance);m("waves-loader");const t="${packed}",` +
    `z=${zipped.length},a=new Uint8Array(t.length/5*4),d=new Uint8Array(127);` +
    `for(let c=33,i=0;c<127;++c)if(c!=34&&c!=60&&c!=92)d[c]=i++;` +
    'for(let i=0,j=0;i<t.length;i+=5,j+=4){let v=0;for(let k=0;k<5;++k)v=v*85+d[t.charCodeAt(i+k)];' +
    'a[j]=v>>>24;a[j+1]=v>>>16&255;a[j+2]=v>>>8&255;a[j+3]=v&255}' +
    'm("waves-base64");const b=await new Response(new Response(a.subarray(0,z)).body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();m("waves-unpacked");' +
    'const n=new DataView(b).getUint32(0);window.WavesWasm=new Uint8Array(b,4+n);' +
    'const s=document.createElement("script");' +
    's.textContent=new TextDecoder().decode(new Uint8Array(b,4,n));document.body.appendChild(s)})()' +
    '.catch(()=>{document.body.textContent="This browser cannot run the program: please update it."})');
} else {
  throw new Error('usage: pack_wasm.js split|bundle ...');
}
