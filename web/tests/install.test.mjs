// The installed page: served over http, one visit fills the service worker's cache, and with the
// server gone the page opens again and converts; its manifest parses and names icons that are
// there, at the sizes it says; from a file:// address nothing of this happens and nothing fails.
//
//   node --test web/tests/install.test.mjs     (after scripts/web.sh --build-only)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

import {
  checkBuilt, convert, engine, fileUrl, launchBrowser, onlyIn, openPage, pageDir, servePage,
} from './browser.mjs';

let browser;
let closeBrowser;

before(async () => {
  checkBuilt();
  for (const file of ['sw.js', 'manifest.webmanifest', 'install.js']) {
    assert.ok(existsSync(join(pageDir, file)), `${file} is not laid out in ${pageDir}`);
  }
  ({ browser, close: closeBrowser } = await launchBrowser());
});

after(async () => {
  await closeBrowser?.();
});

// A tab of its own browser context (no cache, no worker, no storage of another test), with its
// console errors, uncaught exceptions and failed requests recorded. No request interception
// here: Chromium sends every request of an intercepted page to the network, past the worker.
async function freshTab() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(`exception: ${error.message}`));
  page.on('requestfailed', (request) => {
    errors.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
  });
  return { context, page, errors };
}

// The files every visit must leave in the cache, spelled out; whatever else the page loads
// (another part's script) must be there too, which the test checks from the requests it saw.
const kept = ['', 'index.html', 'page.css', 'page.js', 'install.js', 'radixconv.js',
  'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

describe('offline', () => {
  test('visited once over http, the page opens and converts with the server gone', async () => {
    const server = await servePage();
    const { context, page, errors } = await freshTab();
    try {
      const requested = new Set();
      page.on('request', (request) => {
        if (request.url().startsWith(server.url)) requested.add(request.url().slice(server.url.length));
      });
      await page.goto(server.url, { waitUntil: 'load' });
      assert.deepEqual(await convert(page, ['16', '1A,8', '10', '5']), { result: '26,5' });
      // The worker is installed and has taken this page over (clients.claim()).
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const cached = await page.evaluate(async () => {
        const scope = (await navigator.serviceWorker.ready).scope;
        const names = (await caches.keys()).filter((name) => name.startsWith(`radixconv ${scope} `));
        const requests = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
        return { names: names.length, files: requests.map((request) => request.url.slice(scope.length)) };
      });
      assert.equal(cached.names, 1, 'one cache of this page');
      for (const file of kept) assert.ok(cached.files.includes(file), `'${file}' is not cached: ${cached.files}`);
      for (const file of requested) {
        if (file !== 'sw.js') assert.ok(cached.files.includes(file), `'${file}' was loaded, not cached`);
      }

      await server.close();
      // The server is gone: nothing answers at its address any more.
      await assert.rejects(fetch(server.url));

      await page.reload({ waitUntil: 'load' });
      assert.deepEqual(await convert(page, ['10', '0,1', '2', '20']), { result: '0,00011001100110011001' });
      // A new tab at the page's address, as a phone's home screen opens it.
      const again = await context.newPage();
      await again.goto(server.url, { waitUntil: 'load' });
      assert.deepEqual(await convert(again, ['16', 'FF', '10', '0']), { result: '255' });
      assert.deepEqual(errors, []);
    } finally {
      await server.close();
      await context.close();
    }
  });
});

describe('the manifest', () => {
  // The size a PNG says it has (its IHDR chunk): width and height, big-endian, from byte 16.
  function pngSize(bytes) {
    assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'not a PNG');
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    return `${view.getUint32(16)}x${view.getUint32(20)}`;
  }

  test('linked by the page, parsed, its icons reachable at their sizes', async (t) => {
    const server = await servePage();
    const { context, page, errors } = await freshTab();
    try {
      await page.goto(server.url, { waitUntil: 'load' });
      const link = await page.$eval('link[rel="manifest"]', (element) => element.href);
      assert.equal(link, `${server.url}manifest.webmanifest`);

      const response = await fetch(link);
      assert.equal(response.status, 200);
      assert.equal(response.headers.get('content-type'), 'application/manifest+json');
      const manifest = await response.json();
      assert.deepEqual({
        name: manifest.name, short_name: manifest.short_name, lang: manifest.lang,
        start_url: manifest.start_url, scope: manifest.scope, display: manifest.display,
      }, {
        name: 'Преобразование представления чисел', short_name: 'Перевод чисел', lang: 'ru',
        start_url: './', scope: './', display: 'standalone',
      });
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
      // A phone's home screen wants 192 px and the splash screen 512 px, as PNG.
      const sizes = [];
      for (const icon of manifest.icons) {
        const answer = await fetch(new URL(icon.src, link));
        assert.equal(answer.status, 200, icon.src);
        assert.equal(answer.headers.get('content-type'), icon.type, icon.src);
        const bytes = new Uint8Array(await answer.arrayBuffer());
        if (icon.type === 'image/png') {
          assert.equal(pngSize(bytes), icon.sizes, icon.src);
          sizes.push(icon.sizes);
        }
      }
      assert.deepEqual(sizes.sort(), ['192x192', '512x512']);

      // What the browser itself read from it (Chromium's protocol tells; Firefox's does not).
      const skip = onlyIn('chromium', 'the browser\'s reading of the manifest is asked over Chromium\'s protocol');
      if (skip) {
        t.diagnostic(skip);
      } else {
        const session = await page.createCDPSession();
        const read = await session.send('Page.getAppManifest');
        assert.deepEqual(read.errors, []);
        assert.equal(read.url, link);
        await session.detach();
      }
      assert.deepEqual(errors, []);
    } finally {
      await server.close();
      await context.close();
    }
  });
});

describe('from a file', () => {
  test('no service worker, no manifest, no error, the page converts', async () => {
    // Every request recorded (openPage): a manifest linked from a file is a refused request.
    const { page, outside, errors } = await openPage(browser, fileUrl);
    try {
      assert.deepEqual(await convert(page, ['16', '1A,8', '10', '5']), { result: '26,5' });
      const installed = await page.evaluate(() => ({
        worker: 'serviceWorker' in navigator ? navigator.serviceWorker.controller : null,
        manifest: document.querySelector('link[rel="manifest"]'),
      }));
      assert.deepEqual(installed, { worker: null, manifest: null });
      assert.deepEqual(outside, []);
      assert.deepEqual(errors, [], `errors in ${engine}`);
    } finally {
      await page.close();
    }
  });
});
