// Debian's Firefox ESR, headless, driven over WebDriver BiDi by puppeteer-core
// (nothing is downloaded), for the tests that run in it.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export function launchFirefox(width, height) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: mkdtempSync(join(tmpdir(), 'waves-firefox-')),
    extraPrefsFirefox: { 'datareporting.policy.dataSubmissionEnabled': false,
                         'app.update.enabled': false, 'network.dns.disableIPv6': true },
    args: [`--width=${width}`, `--height=${height}`],
  });
}
