// What the browser tests and the screenshot script share: the built page, a static server of its
// folder on the loopback, Debian's chromium driven by puppeteer-core, and a page that records
// every request, console error and uncaught exception it meets.
//
//   RADIXCONV_WEB_DIR   the built page (default: build-wasm/web of this repository)
//   RADIXCONV_CHROMIUM  the browser (default: /usr/bin/chromium, Debian's package)
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import puppeteer from 'puppeteer-core';

export const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = resolve(process.env.RADIXCONV_WEB_DIR ?? join(repository, 'build-wasm', 'web'));
const chromium = process.env.RADIXCONV_CHROMIUM ?? '/usr/bin/chromium';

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
};

// A static server of the page's folder on 127.0.0.1 at a free port, as any static host serves it.
export async function servePage() {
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
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, close: () => new Promise((done) => server.close(done)) };
}

export const fileUrl = pathToFileURL(join(pageDir, 'index.html')).href;

// Debian's chromium, headless, with a fresh profile and nothing that reaches the network on its
// own (the machine's network is closed, and the tests count every request).
export async function launchBrowser() {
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

// Fills the four boxes in the form's order and clicks "Преобразовать"; then waits until the
// click is answered (the page marks each answer on its performance timeline) and says what the
// page shows: the result box's text, or the error box's.
export async function convert(page, [srcBase, srcNum, trgBase, trgPrecision]) {
  await typeInto(page, 'edSrcBase', srcBase);
  await typeInto(page, 'edSrcNum', srcNum);
  await typeInto(page, 'edTrgBase', trgBase);
  await typeInto(page, 'edTrgPrecision', trgPrecision);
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
