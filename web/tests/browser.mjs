// What the browser tests and the screenshot script share: the built page, a static server of its
// folder on the loopback, Debian's chromium or firefox-esr driven by puppeteer-core (Chromium's
// own protocol, WebDriver BiDi for Firefox), and a page that records every request, console
// error and uncaught exception it meets.
//
//   RADIXCONV_WEB_DIR   the built page (default: build-wasm/web of this repository)
//   RADIXCONV_BROWSER   chromium (the default) or firefox: the engine the tests run in
//   RADIXCONV_CHROMIUM  that browser (default: /usr/bin/chromium, Debian's package)
//   RADIXCONV_FIREFOX   that browser (default: /usr/bin/firefox-esr, Debian's package)
import { createServer } from 'node:http';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { mkdtempSync, readFileSync, rmSync, statSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import puppeteer from 'puppeteer-core';

export const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = resolve(process.env.RADIXCONV_WEB_DIR ?? join(repository, 'build-wasm', 'web'));
const chromium = process.env.RADIXCONV_CHROMIUM ?? '/usr/bin/chromium';
const firefox = process.env.RADIXCONV_FIREFOX ?? '/usr/bin/firefox-esr';

// The engine this run drives: 'chromium' or 'firefox'. A test of something only Chromium's
// protocol offers (network and processor throttling, the accessibility tree) skips that part in
// Firefox and says why: `onlyIn(engine, 'chromium', reason)` gives the reason to skip, or false.
export const engine = process.env.RADIXCONV_BROWSER ?? 'chromium';
if (engine !== 'chromium' && engine !== 'firefox') {
  throw new Error(`RADIXCONV_BROWSER=${engine}: the tests drive chromium or firefox`);
}
export function onlyIn(wanted, reason) {
  return engine === wanted ? false : `${reason} (${wanted} only; this run drives ${engine})`;
}

export function checkBuilt() {
  for (const file of ['index.html', 'page.js', 'page.css', 'radixconv.js']) {
    if (!existsSync(join(pageDir, file))) {
      throw new Error(`${join(pageDir, file)} is missing: build the page first (scripts/web.sh --build-only)`);
    }
  }
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// A static server of the page's folder on 127.0.0.1 at a free port, as any static host serves it.
// With `compress`, what it sends is compressed with gzip when the browser accepts it, as most
// static hosts do: the engine's WebAssembly, carried as base64 text, shrinks to about two fifths
// on the way (for measuring the page's first visit over a slow network).
export async function servePage({ compress = false } = {}) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(pageDir, path.endsWith('/') ? path + 'index.html' : path));
    let ok = file.startsWith(pageDir + sep);
    try {
      ok = ok && statSync(file).isFile();
    } catch {
      ok = false;
    }
    if (!ok) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' };
    let body = readFileSync(file);
    if (compress) {
      headers.Vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
      }
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, close: () => new Promise((done) => server.close(done)) };
}

// A file of page tests shares one browser and one server of the page: started before its first
// test, closed after its last; `use(browser, server)` receives them once they are up.
function useBrowserAndServer(use) {
  let closeBrowser = null;
  let server = null;
  before(async () => {
    checkBuilt();
    const launched = await launchBrowser();
    closeBrowser = launched.close;
    server = await servePage();
    use(launched.browser, server);
  });
  after(async () => {
    await server?.close();
    await closeBrowser?.();
  });
}

// What a file of page tests opens its tabs with: one browser and one server of the page for the
// whole file (`pages.browser` and `pages.server`, there once its first test runs), and every tab
// it opens recorded in `pages.opened` until its end, when whatThePagesDid(pages), the file's last
// test, finds that none made a request outside the page's own files or met an error.
export function usePages() {
  const pages = {
    browser: null,
    server: null,
    opened: [],
    // A new tab on `url` (the server's page unless said) in `where` (a browser or a browser
    // context; this file's browser unless said), recorded; gives its page.
    async open(viewport, { url = pages.server.url, where = pages.browser } = {}) {
      return pages.keep(await openPage(where, url, viewport));
    },
    // Records a tab opened some other way (openPage's record of it); gives its page.
    keep(record) {
      pages.opened.push(record);
      return record.page;
    },
  };
  useBrowserAndServer((browser, server) => {
    pages.browser = browser;
    pages.server = server;
  });
  return pages;
}

// The last test of a file of page tests: it opened a tab, and none of the tabs it opened
// (usePages) made a request outside the page's own files, logged a console error or threw.
export function whatThePagesDid(pages) {
  describe('what the page did', () => {
    test('no request outside its own files, no console error, no exception', () => {
      assert.ok(pages.opened.length > 0);
      for (const record of pages.opened) {
        assert.deepEqual(record.outside, [], `requests outside the page from ${record.page.url()}`);
        assert.deepEqual(record.errors, [], `errors on ${record.page.url()}`);
      }
    });
  });
}

export const fileUrl = pathToFileURL(join(pageDir, 'index.html')).href;

// The browser of this run (RADIXCONV_BROWSER), headless, with a fresh profile and nothing that
// reaches the network on its own (the machine's network is closed, and the tests count every
// request). What is missing is named with the command that installs it.
export async function launchBrowser() {
  const executable = engine === 'firefox' ? firefox : chromium;
  if (!existsSync(executable)) {
    throw new Error(`${executable} is missing: install it with bash web/tests/prepare.sh ` +
      '(or scripts/test.sh --wasm), or name another with RADIXCONV_CHROMIUM / RADIXCONV_FIREFOX');
  }
  return engine === 'firefox' ? launchFirefox() : launchChromium();
}

// Firefox over WebDriver BiDi; puppeteer writes its profile (its preferences keep the browser
// from the network) and removes it on close.
async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: true,
    protocolTimeout: 30_000,
    extraPrefsFirefox: {
      // The tests read and write the clipboard as a page that was given the permission.
      'dom.events.asyncClipboard.readText': true,
      'dom.events.testing.asyncClipboard': true,
    },
  });
  return { browser, close: () => browser.close() };
}

async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'radixconv-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // A page that stops answering fails its test within half a minute, not puppeteer's three.
    protocolTimeout: 30_000,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-default-apps', '--disable-extensions', `--user-data-dir=${profile}`,
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new tab on `url` (the page's index), with everything it does recorded: `outside` holds any
// request for something that is not one of the page's own files (refused), `errors` every
// console error, uncaught exception and failed request. A data: address is no request: it is
// the engine's WebAssembly, which radixconv.js carries inside.
export async function openPage(browser, url, viewport = { width: 1024, height: 768 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const base = new URL('.', url).href;
  const record = { page, outside: [], errors: [], requests: [] };
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const target = request.url();
    record.requests.push(target);
    if (target.startsWith(base) || target.startsWith('data:')) {
      request.continue();
    } else {
      record.outside.push(target);
      request.abort('blockedbyclient');
    }
  });
  page.on('console', (message) => {
    if (message.type() === 'error') record.errors.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => record.errors.push(`exception: ${error.message}`));
  page.on('requestfailed', (request) => {
    if (!record.outside.includes(request.url())) {
      record.errors.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
    }
  });
  await page.goto(url, { waitUntil: 'load' });
  return record;
}

// Types into a box as a person does: a click into it, Ctrl+A, then the keys (an empty text
// leaves the box empty).
export async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text !== '') await page.keyboard.type(text);
}

// Types the four boxes in the form's order, as typeInto does.
export async function fill(page, [srcBase, srcNum, trgBase, trgPrecision]) {
  await typeInto(page, 'edSrcBase', srcBase);
  await typeInto(page, 'edSrcNum', srcNum);
  await typeInto(page, 'edTrgBase', trgBase);
  await typeInto(page, 'edTrgPrecision', trgPrecision);
}

// Fills the four boxes in the form's order and clicks "Преобразовать"; then waits until the
// click is answered (the page marks each answer on its performance timeline) and says what the
// page shows: the result box's text, or the error box's.
export async function convert(page, boxes) {
  await fill(page, boxes);
  const marksBefore = await page.evaluate(() => performance.getEntriesByName('radixconv-result').length);
  await page.click('#btnTransform');
  await page.waitForFunction(
    (count) => performance.getEntriesByName('radixconv-result').length > count, {}, marksBefore);
  return page.evaluate(() => {
    const dialog = document.getElementById('dlgError');
    return dialog.open
      ? { error: document.getElementById('dlgErrorText').textContent }
      : { result: document.getElementById('edTrgNum').value };
  });
}

// Closes the error box by `close` (a click on OK, or a key: 'Enter' with OK focused, 'Escape')
// and waits for its close event, after which the page has put the focus where it belongs.
export async function closeErrorBox(page, close = 'click') {
  // The page's own listener came first, so it has run when this one has.
  await page.evaluate(() => {
    window.errorBoxClosed = false;
    document.getElementById('dlgError').addEventListener('close', () => {
      window.errorBoxClosed = true;
    }, { once: true });
  });
  if (close === 'click') await page.click('#btnErrorOk');
  else await page.keyboard.press(close);
  await page.waitForFunction(() => window.errorBoxClosed);
}

// Opens the tasks view at `fragment` in a tab and waits until it shows what the fragment asked
// for (the page marks it on its performance timeline).
export async function openTasks(browser, url, fragment, viewport) {
  const record = await openPage(browser, url + '#' + fragment, viewport);
  await record.page.waitForFunction(() => performance.getEntriesByName('radixconv-tasks').length > 0);
  return record;
}

// The tasks view as paper shows it: print media at an A4-like page (794 x 1123 CSS pixels, 96 per
// inch): tasks-sheet.png, the first page of the sheet, and tasks-key.png, the page the key
// starts on (it breaks before itself), both into `folder`.
export async function tasksScreenshots(browser, url, folder, fragment = 'tasks=20&seed=7&kind=mixed') {
  const a4 = { width: 794, height: 1123, deviceScaleFactor: 1 };
  const { page } = await openTasks(browser, url, fragment, a4);
  await page.emulateMediaType('print');
  await page.screenshot({ path: join(folder, 'tasks-sheet.png'), clip: { x: 0, y: 0, width: a4.width, height: a4.height } });
  const top = await page.$eval('#secTasksKey', (key) => key.getBoundingClientRect().top + window.scrollY);
  await page.screenshot({
    path: join(folder, 'tasks-key.png'), clip: { x: 0, y: top, width: a4.width, height: a4.height }, captureBeyondViewport: true,
  });
  await page.close();
  return [join(folder, 'tasks-sheet.png'), join(folder, 'tasks-key.png')];
}

// Types `answer` into "Ваш ответ:", clicks "Проверить" and waits until the check is answered
// (the page marks each one on its performance timeline); then says what #stVerdict shows: its
// data-key, whether it is marked right, the words, the answer as shown, the characters in its
// <mark> (null when none) and the step.
export async function checkAnswer(page, answer) {
  await typeInto(page, 'edAnswer', answer);
  const before = await page.evaluate(() => performance.getEntriesByName('radixconv-verdict').length);
  await page.click('#btnCheck');
  await page.waitForFunction(
    (count) => performance.getEntriesByName('radixconv-verdict').length > count, {}, before);
  return page.evaluate(() => {
    const verdict = document.getElementById('stVerdict');
    const text = (selector) => verdict.querySelector(selector)?.textContent ?? '';
    return {
      hidden: verdict.hidden,
      key: verdict.dataset.key ?? '',
      right: verdict.classList.contains('right'),
      words: text('.verdict-words'),
      answer: text('.verdict-answer'),
      marked: verdict.querySelector('.verdict-answer mark')?.textContent ?? null,
      step: text('.verdict-step'),  // with its caption
    };
  });
}

// The details' plain text as the copy button copies it (the page lays them out in sections and
// tables; this is the engine's text, line by line, as the window shows it).
export function detailsText(page) {
  return page.evaluate(() => window.radixconvDetails.plainText());
}
