// Lessons that follow the tab's address (address_lessons.json) in Firefox ESR,
// as test_address.py runs them in the other engines.
// Usage: node address.mjs PAGE.html
import { readFileSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchFirefox } from './firefox_launch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const page = 'file://' + resolve(process.argv[2]);
const lessons = JSON.parse(readFileSync(join(here, 'address_lessons.json'), 'utf8'));
const user = readFileSync(join(here, 'user.js'), 'utf8');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await launchFirefox(1366, 768);
const failures = [];
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1366, height: 768 });
  // The page opened afresh (the mark set before it is gone), its program running.
  const opened = () => tab.waitForFunction('!window.wavesMark && !!(window.WavesDom && WavesDom.program)',
                                           { timeout: 20000 }).then(() => true, () => false);
  const shows = async (step, number) => {
    await sleep(500);
    await tab.evaluate(user);
    if ((await tab.evaluate(`!!(${step.then})`)) !== true) {
      failures.push(`step ${number} (${step.go}): ${step.then}`);
    }
  };
  await tab.goto(page + '#' + lessons.first.go);
  await opened();
  await shows(lessons.first, 0);
  for (const [number, step] of lessons.steps.entries()) {
    await tab.evaluate('window.wavesMark = true');
    if (step.go === 'back') await tab.goBack();
    else if (step.go === 'forward') await tab.goForward();
    else await tab.goto(page + '#' + step.go);
    if (step.same) {
      await sleep(1000);
      if ((await tab.evaluate('window.wavesMark === true')) !== true) {
        failures.push(`step ${number + 1} (${step.go}): the page opened again`);
      }
    } else if (!(await opened())) {
      failures.push(`step ${number + 1} (${step.go}): the page did not open the lesson`);
      continue;
    }
    await shows(step, number + 1);
  }
} finally {
  await browser.close();
}
for (const f of failures) console.log(`FAIL (firefox): ${f}`);
console.log(`firefox: lessons from the address, ${failures.length} failures`);
process.exit(failures.length ? 1 : 0);
