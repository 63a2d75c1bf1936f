// Packs the program inside its script smaller for the page: the WebAssembly
// that the compiler puts in as a base64 data address is gzip-compressed and
// put at the script's start as WavesWasm, which waves_dom.js unpacks while
// the page starts (a browser's own DecompressionStream). Every student
// downloads the page; the program is half as large so.
// Usage: node pack_wasm.js SCRIPT_IN SCRIPT_OUT
const fs = require('fs');
const zlib = require('zlib');
const [input, output] = process.argv.slice(2);
const script = fs.readFileSync(input, 'utf8');
const prefix = 'wasmBinaryFile="data:application/octet-stream;base64,';
const start = script.indexOf(prefix);
if (start < 0) throw new Error(`${input}: no WebAssembly data address`);
const end = script.indexOf('"', start + prefix.length);
const wasm = Buffer.from(script.slice(start + prefix.length, end), 'base64');
const packed = zlib.gzipSync(wasm, { level: 9 }).toString('base64');
fs.writeFileSync(output, `var WavesWasm="${packed}";\n` + script.slice(0, start) + prefix +
                 script.slice(end));
