// A whole lesson by keys only (key_lesson.json) in Firefox ESR, over WebDriver
// BiDi by puppeteer-core, as test_key_lesson.py runs it in the other engines.
// Usage: node key_lesson.mjs PAGE.html
import { readFileSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchFirefox } from './firefox_launch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [page] = process.argv.slice(2);
const lesson = JSON.parse(readFileSync(join(here, 'key_lesson.json'), 'utf8'));
const focus = `(() => { ${readFileSync(join(here, 'key_focus.js'), 'utf8')} })()`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await launchFirefox(1366, 768);
const failures = [];
let presses = 0;
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1366, height: 768 });
  await tab.goto('file://' + resolve(page));
  await tab.waitForFunction('!!(window.WavesDom && WavesDom.program)', { timeout: 20000 });
  await tab.evaluate(readFileSync(join(here, 'user.js'), 'utf8'));
  const press = async (keys) => {
    const name = keys.replace('Shift+', '');
    const key = name === 'Space' ? ' ' : name;
    if (keys.startsWith('Shift+')) await tab.keyboard.down('Shift');
    await tab.keyboard.press(key);
    if (keys.startsWith('Shift+')) await tab.keyboard.up('Shift');
  };
  let [name] = await tab.evaluate(focus);
  if (name !== lesson.first) failures.push(`the first focus: ${name}`);
  for (const [number, step] of lesson.steps.entries()) {
    await sleep(step.wait || 0);
    for (let i = 0; i < (step.times || 1); ++i) {
      await press(step.keys);
      ++presses;
      let [at, marked] = await tab.evaluate(focus);
      if (step.copyBox && at === 'w-copy') {
        await press('Escape');
        ++presses;
        [at, marked] = await tab.evaluate(focus);
      }
      if (at !== step.focus || !marked) {
        failures.push(`step ${number + 1} (${step.keys}): focus on ${at}` +
                      `${marked ? '' : ' unmarked'}, not ${step.focus}`);
      }
    }
    if (step.then) {
      await sleep(100);
      if ((await tab.evaluate(`!!(${step.then})`)) !== true) {
        failures.push(`step ${number + 1} (${step.keys}): ${step.then}`);
      }
    }
    if (failures.length) break;
  }
} finally {
  await browser.close();
}
for (const f of failures) console.log(`FAIL (firefox): ${f}`);
console.log(`[ figures ] firefox: a whole lesson by keys, ${presses} presses`);
process.exit(failures.length ? 1 : 0);
