// The in-page suite (suite.js) in Firefox ESR, driven over WebDriver BiDi by
// puppeteer-core with Debian's firefox-esr (nothing is downloaded).
// Usage: node firefox.mjs PAGE.html EXPECTED.json
import { readFileSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchFirefox } from './firefox_launch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [page, expectedFile, width = '1366', height = '768'] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedFile, 'utf8'));
const suite = ['user.js', 'suite.js'].map((name) => readFileSync(join(here, name), 'utf8')).join('');

const browser = await launchFirefox(width, height);
let failures;
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: Number(width), height: Number(height) });
  await tab.goto('file://' + resolve(page));
  await tab.waitForFunction('!!(window.WavesDom && WavesDom.program)', { timeout: 20000 });
  await tab.evaluate(suite);
  failures = await tab.evaluate((e) => wavesSuite(e).catch((x) => ['the suite stopped: ' + x]),
                                expected);
  // The page opened with a lesson in its address: the read-outs it says.
  const user = readFileSync(join(here, 'user.js'), 'utf8');
  for (const row of JSON.parse(readFileSync(join(here, 'lessons.json'), 'utf8'))) {
    await tab.goto('about:blank');
    await tab.goto('file://' + resolve(page) + '#' + row.lesson);
    await tab.waitForFunction('!!(window.WavesDom && WavesDom.program)', { timeout: 20000 });
    await tab.evaluate(user);
    failures.push(...await tab.evaluate((r) => wavesUser.lessonFailures(r), row));
  }
  // SOUND pressed with the mouse: the browser has had its click, so the
  // notice never asks for one again. Where this Firefox has no output device
  // (its context stays suspended) it says so, and SOUND goes OFF.
  if (Number(width) >= 1024) {
    await tab.goto('about:blank');
    await tab.goto('file://' + resolve(page));
    await tab.waitForFunction('!!(window.WavesDom && WavesDom.program)', { timeout: 20000 });
    await tab.evaluate(user);
    await tab.evaluate("wavesUser.control('Command4').click()");
    await new Promise((r) => setTimeout(r, 500));
    for (const name of ['diafor', 'lessonSound']) {
      const [x, y] = await tab.evaluate((n) => {
        const r = wavesUser.control(n).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      }, name);
      await tab.mouse.click(x, y);
    }
    await new Promise((r) => setTimeout(r, 2000));
    const [notice, button] = await tab.evaluate(
        "[wavesUser.text('lessonLinkShown'), wavesUser.text('lessonSound')]");
    console.log(`[ figures ] firefox, SOUND clicked: "${notice}", ${button}`);
    if (notice.includes('until a click') ||
        !(notice.includes('no sound output') ? button === 'SOUND: OFF' : button === 'SOUND: ON')) {
      failures.push(`after SOUND was clicked: "${notice}", ${button}`);
    }
  }
} finally {
  await browser.close();
}
for (const f of failures) console.log(`FAIL (firefox): ${f}`);
console.log(`firefox: in-page suite, ${failures.length} failures`);
process.exit(failures.length ? 1 : 0);
