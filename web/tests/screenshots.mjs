// The page's pictures and its times, from headless chromium:
//   page.png      a desktop window (1024 x 640) after 16 / 1A,8 / 10 / 5
//   page-360.png  a phone's 360 px width, 0,1 from 10 to 2 at precision 20, the details open
//   page-360-error.png  the same phone after 12.5: the error box with its help
//   tasks-sheet.png, tasks-key.png  the tasks view (#tasks=20&seed=7&kind=mixed) printed on A4:
//                 the sheet's first page and the key's page
// and, on standard output, the time from opening the page to the first result (the boxes filled
// and the button clicked as soon as the page is read, so the time is the page's own: loading,
// compiling the engine, one conversion), first as this machine gives it and then as a phone on
// a slow network does (Slow 4G and a processor 4 times slower, Chromium's emulation; a first
// visit, nothing cached), served as it is and compressed as most static hosts send it, and the
// time of one click (the median of 25).
//
//   node web/tests/screenshots.mjs [FOLDER]   (default: web/screenshots/ of this repository)
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { PredefinedNetworkConditions } from 'puppeteer-core';

import {
  checkBuilt, convert, engine, launchBrowser, openPage, repository, servePage,
  tasksScreenshots,
} from './browser.mjs';

// The pictures and times are Chromium's: its protocol alone slows the network and the processor.
if (engine !== 'chromium') throw new Error(`the screenshots and times are taken in chromium, not ${engine}`);

const folder = resolve(process.argv[2] ?? join(repository, 'web', 'screenshots'));
mkdirSync(folder, { recursive: true });
checkBuilt();

const { browser, close } = await launchBrowser();
const server = await servePage();
const compressed = await servePage({ compress: true });
try {
  const desktop = await openPage(browser, server.url, { width: 1024, height: 640 });
  await convert(desktop.page, ['16', '1A,8', '10', '5']);
  await desktop.page.screenshot({ path: join(folder, 'page.png') });

  const phone = await openPage(browser, server.url,
    { width: 360, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await convert(phone.page, ['10', '0,1', '2', '20']);
  await phone.page.click('#btnDetails');
  await phone.page.waitForFunction(() => document.getElementById('dlgDetails').open);
  await phone.page.screenshot({ path: join(folder, 'page-360.png'), fullPage: true });
  // The error box with its help, on a phone.
  const mistaken = await openPage(browser, server.url,
    { width: 360, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await convert(mistaken.page, ['10', '12.5', '2', '5']);
  await mistaken.page.waitForFunction(() => document.getElementById('dlgError').open);
  await mistaken.page.screenshot({ path: join(folder, 'page-360-error.png') });
  console.log(`pictures: ${join(folder, 'page.png')} ${join(folder, 'page-360.png')} ` +
              `${join(folder, 'page-360-error.png')}`);
  // The tasks view as printed: the sheet and the key's page.
  console.log(`pictures: ${(await tasksScreenshots(browser, server.url, folder)).join(' ')}`);

  // Opening to the first result, five times in fresh tabs of fresh contexts (a first visit:
  // nothing in the browser's cache, no service worker yet): the boxes are filled and the button
  // clicked as soon as the document is read; the page marks its answer.
  // With `installed`, every round opens the page again in one context where a first visit
  // left the service worker and its cache: the page as it opens from a phone's home screen.
  async function firstResults(throttled, url = server.url, installed = null) {
    const rounds = [];
    for (let round = 0; round < 5; ++round) {
      const context = installed ?? await browser.createBrowserContext();
      const tab = await context.newPage();
      if (throttled) {
        await tab.emulateNetworkConditions(PredefinedNetworkConditions['Slow 4G']);
        await tab.emulateCPUThrottling(4);
      }
      await tab.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => {
          const set = (id, value) => { document.getElementById(id).value = value; };
          set('edSrcBase', '16');
          set('edSrcNum', '1A,8');
          set('edTrgBase', '10');
          set('edTrgPrecision', '5');
          document.getElementById('btnTransform').click();
        });
      });
      await tab.goto(url, { waitUntil: 'load' });
      await tab.waitForFunction(() => performance.getEntriesByName('radixconv-result').length > 0);
      rounds.push(await tab.evaluate(() => ({
        shown: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
        loaded: performance.getEntriesByType('resource')
          .find((entry) => entry.name.endsWith('/radixconv.js')).responseEnd,
        ready: performance.getEntriesByName('radixconv-engine-ready')[0].startTime,
        result: performance.getEntriesByName('radixconv-result')[0].startTime,
        value: document.getElementById('edTrgNum').value,
      })));
      if (installed) await tab.close();
      else await context.close();
    }
    return rounds;
  }
  const firsts = await firstResults(false);
  const slow = await firstResults(true);
  const slowCompressed = await firstResults(true, compressed.url);
  const installed = await browser.createBrowserContext();
  const visit = await installed.newPage();
  await visit.goto(server.url, { waitUntil: 'load' });
  await visit.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await visit.close();
  const slowInstalled = await firstResults(true, server.url, installed);
  await installed.close();
  // One click: the button's handler from the click to the result written, 25 times.
  const clicks = await desktop.page.evaluate(async () => {
    const button = document.getElementById('btnTransform');
    for (let i = 0; i < 25; ++i) {
      const count = performance.getEntriesByName('radixconv-result').length;
      button.click();
      while (performance.getEntriesByName('radixconv-result').length === count) {
        await new Promise((done) => setTimeout(done, 0));
      }
    }
    return performance.getEntriesByName('radixconv-click', 'measure').slice(-25).map((m) => m.duration);
  });
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(`opening to the first result (${firsts.map((f) => f.value).join(' ')}): median ` +
    `${ms(median(firsts.map((f) => f.result)))} (engine ready at ${ms(median(firsts.map((f) => f.ready)))}), ` +
    `each: ${firsts.map((f) => ms(f.result)).join(', ')}`);
  const throttled = (how, rounds) => console.log(
    `the same on Slow 4G with a 4x slower processor, ${how} (${rounds.map((f) => f.value).join(' ')}): ` +
    `median ${ms(median(rounds.map((f) => f.result)))} (form shown at ${ms(median(rounds.map((f) => f.shown)))}, ` +
    `engine loaded at ${ms(median(rounds.map((f) => f.loaded)))}, ready at ${ms(median(rounds.map((f) => f.ready)))}), each: ${rounds.map((f) => ms(f.result)).join(', ')}`);
  throttled('served as it is', slow);
  throttled('served with gzip', slowCompressed);
  throttled('after one visit (from the service worker\'s cache)', slowInstalled);
  console.log(`one click: median ${ms(median(clicks))}, fastest ${ms(Math.min(...clicks))}, ` +
    `slowest ${ms(Math.max(...clicks))} (25 clicks)`);
} finally {
  await compressed.close();
  await server.close();
  await close();
}
