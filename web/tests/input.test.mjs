// The page's input in a real browser (Debian's chromium, headless): Enter, the placeholders and
// keyboards, the swap, links in the address, the history on the device, a phone's width with
// large text, touch targets, the boxes' accessible names, a tap before the engine is ready, the
// 1 MiB limit of a box and the bad character scrolled into view.
//
//   node --test web/tests/input.test.mjs      (after scripts/web.sh --build-only)
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  closeErrorBox, convert, fileUrl, fill, typeInto, usePages, whatThePagesDid,
} from './browser.mjs';

const contexts = [];

after(async () => {
  for (const context of contexts) await context.close();
});
const pages = usePages();

// A tab in a browser context of its own: its storage starts empty and is shared only with the
// tabs opened later in the same context.
async function freshContext() {
  const context = await pages.browser.createBrowserContext();
  contexts.push(context);
  return context;
}

// A page recorded until the end of the file (usePages), in a fresh context unless `where` says
// otherwise. `where` is a browser or a context (both open tabs).
async function open(url = pages.server.url, viewport = undefined, where = null) {
  return pages.open(viewport, { url, where: where ?? await freshContext() });
}

// Lets the page read and write the clipboard. Chromium asks for the permissions; Firefox knows
// no such names and is given its clipboard by the profile's preferences instead.
async function allowClipboard(page) {
  try {
    await page.browserContext().overridePermissions(new URL(pages.server.url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  } catch {
    // Firefox: see above; a clipboard that does not work fails the test where it is read.
  }
}

const phone = { width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

function shown(page, id) {
  return page.$eval(`#${id}`, (element) => element.value);
}

function boxesOf(page) {
  return page.evaluate(() => ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision']
    .map((id) => document.getElementById(id).value));
}

const answers = (page) => page.evaluate(() => performance.getEntriesByName('radixconv-result').length);

// Waits until the page has answered more clicks than `count`.
function answered(page, count) {
  return page.waitForFunction((n) => performance.getEntriesByName('radixconv-result').length > n, {}, count);
}

describe('typing', () => {
  // The box Enter is pressed in, the four boxes, the result.
  const enters = [
    ['edSrcBase', ['16', '1A,8', '10', '5'], '26,5'],
    ['edSrcNum', ['16', 'FF', '10', '0'], '255'],
    ['edTrgBase', ['10', '255', '16', '0'], 'FF'],
    ['edTrgPrecision', ['10', '0,5', '10', '0'], '0,'],
  ];

  test('Enter in any of the four boxes converts', async () => {
    const page = await open();
    for (const [box, texts, result] of enters) {
      for (const [i, id] of ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision'].entries()) {
        await typeInto(page, id, texts[i]);
      }
      await page.focus(`#${box}`);
      const count = await answers(page);
      await page.keyboard.press('Enter');
      await answered(page, count);
      assert.equal(await shown(page, 'edTrgNum'), result, box);
    }
    // A held Enter converts once: its repeats would close each error box and open the next.
    const before = await answers(page);
    await page.keyboard.down('Enter');
    await page.keyboard.down('Enter');  // puppeteer sends a second down as a repeat
    await page.keyboard.down('Enter');
    await page.keyboard.up('Enter');
    await answered(page, before);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
    assert.equal(await answers(page), before + 1);

    // An error from Enter shows the error box as a click does.
    await typeInto(page, 'edTrgBase', '1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('dlgError').open);
    assert.equal(await page.$eval('#dlgErrorText', (p) => p.textContent),
      'TransformNumberStr. Основание системы счисления должно быть >= 2!');
    await closeErrorBox(page);
  });

  test('each box shows an example; the number boxes ask for digits but take any text', async () => {
    const page = await open();
    const boxes = await page.evaluate(() => ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision']
      .map((id) => {
        const box = document.getElementById(id);
        return [id, box.placeholder, box.inputMode, box.type];
      }));
    assert.deepEqual(boxes, [
      ['edSrcBase', '16', 'numeric', 'text'],
      ['edSrcNum', '1A,8', '', 'text'],
      ['edTrgBase', '10', 'numeric', 'text'],
      ['edTrgPrecision', '5', 'numeric', 'text'],
    ]);
    // The window reads "0x10" and " 5"; so does the page.
    assert.deepEqual(await convert(page, ['10', '255', '0x10', ' 5']), { result: 'FF' });
  });

  test('"Поменять местами" swaps the bases and takes the result as the numeral', async () => {
    const page = await open();
    assert.deepEqual(await convert(page, ['16', '1A,8', '10', '5']), { result: '26,5' });
    await page.click('#btnSwap');
    assert.deepEqual(await boxesOf(page), ['10', '26,5', '16', '5']);
    const count = await answers(page);
    await page.click('#btnTransform');
    await answered(page, count);
    assert.equal(await shown(page, 'edTrgNum'), '1A,8');
  });
});

describe('links', () => {
  test('an address with the boxes fills them and converts', async () => {
    const page = await open(pages.server.url + '#from=16&num=1A,8&to=10&prec=5');
    await answered(page, 0);
    assert.equal(await shown(page, 'edTrgNum'), '26,5');
    assert.deepEqual(await boxesOf(page), ['16', '1A,8', '10', '5']);
  });

  test('URLSearchParams rules: %2C is a comma, + a blank, a missing key an empty box', async () => {
    const page = await open(pages.server.url + '#num=1A%2C8&from=+16&prec=5');
    await page.waitForFunction(() => document.getElementById('dlgError').open);
    // The target base is empty: the window's message for an empty box.
    assert.equal(await page.$eval('#dlgErrorText', (p) => p.textContent),
      "'' is not a valid integer value.");
    await closeErrorBox(page);
    assert.deepEqual(await boxesOf(page), [' 16', '1A,8', '', '5']);
  });

  test('each conversion writes its link; a failed one leaves it; the copied link is the boxes', async () => {
    const page = await open();
    await allowClipboard(page);
    await convert(page, ['10', '0,5', '2', '3']);
    assert.equal(await page.evaluate(() => location.hash), '#from=10&num=0,5&to=2&prec=3');
    await convert(page, ['$10', 'a b&c', '2', '3']);
    await closeErrorBox(page);
    assert.equal(await page.evaluate(() => location.hash), '#from=10&num=0,5&to=2&prec=3');
    // The boxes as they are, converted or not.
    await page.click('#btnCopyLink');
    await page.waitForFunction(() => document.getElementById('stLink').textContent !== '');
    assert.equal(await page.$eval('#btnCopyLink', (b) => b.textContent), 'Скопировано');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, pages.server.url + '#from=%2410&num=a%20b%26c&to=2&prec=3');
    // Opened, the copied link gives the same boxes.
    const again = await open(link);
    await again.waitForFunction(() => document.getElementById('dlgError').open);
    assert.deepEqual(await boxesOf(again), ['$10', 'a b&c', '2', '3']);
  });

  test('a fragment with a tasks key is left alone', async () => {
    const fragment = '#tasks=20&seed=7&kind=mixed';
    const page = await open(pages.server.url + fragment);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    assert.equal(await page.evaluate(() => location.hash), fragment);
    assert.equal(await answers(page), 0);
  });
});

describe('history', () => {
  const conversions = [
    [['16', '1A,8', '10', '5'], '26,5'],
    [['10', '255', '16', '0'], 'FF'],
    [['2', '101,1', '10', '3'], '5,5'],
  ];

  for (const [where, url] of [['http', () => pages.server.url], ['file', () => fileUrl]]) {
    test(`three conversions are listed after a reload, newest first (${where})`, async () => {
      const context = await freshContext();
      const page = await open(url(), undefined, context);
      assert.equal(await page.$eval('#secHistory', (s) => s.hidden), true);
      for (const [texts, result] of conversions) {
        assert.deepEqual(await convert(page, texts), { result });
      }
      await page.goto(url(), { waitUntil: 'load' });
      const listed = await page.$$eval('#lstHistory a', (links) =>
        links.map((a) => [a.textContent, a.getAttribute('href')]));
      assert.deepEqual(listed, [
        ['101,1 (2) → 5,5 (10)', '#from=2&num=101,1&to=10&prec=3'],
        ['255 (10) → FF (16)', '#from=10&num=255&to=16&prec=0'],
        ['1A,8 (16) → 26,5 (10)', '#from=16&num=1A,8&to=10&prec=5'],
      ]);
      // The address has no fragment: the last boxes are back, not converted.
      assert.deepEqual(await boxesOf(page), ['2', '101,1', '10', '3']);

      // An entry restores its boxes and converts; it then comes first, once.
      const count = await answers(page);
      await page.click('#lstHistory li:nth-child(3) a');
      await answered(page, count);
      assert.deepEqual(await boxesOf(page), ['16', '1A,8', '10', '5']);
      assert.equal(await shown(page, 'edTrgNum'), '26,5');
      const hrefs = await page.$$eval('#lstHistory a', (links) => links.map((a) => a.getAttribute('href')));
      assert.deepEqual(hrefs, ['#from=16&num=1A,8&to=10&prec=5', '#from=2&num=101,1&to=10&prec=3',
        '#from=10&num=255&to=16&prec=0']);

      await page.click('#btnClearHistory');
      assert.equal(await page.$$eval('#lstHistory li', (items) => items.length), 0);
      assert.equal(await page.$eval('#secHistory', (s) => s.hidden), true);
      await page.goto(url().replace(/#.*$/, ''), { waitUntil: 'load' });
      assert.equal(await page.$$eval('#lstHistory li', (items) => items.length), 0);
    });
  }

  test('the last boxes come back on the next visit without a fragment; 20 entries at most', async () => {
    const context = await freshContext();
    const page = await open(pages.server.url, undefined, context);
    for (let i = 1; i <= 22; ++i) {
      await convert(page, ['10', String(i), '2', '0']);
    }
    const next = await open(pages.server.url.replace(/#.*$/, ''), undefined, context);
    assert.deepEqual(await boxesOf(next), ['10', '22', '2', '0']);
    assert.equal(await shown(next, 'edTrgNum'), '');
    const texts = await next.$$eval('#lstHistory a', (links) => links.map((a) => a.textContent));
    assert.equal(texts.length, 20);
    assert.equal(texts[0], '22 (10) → 10110 (2)');
    assert.equal(texts[19], '3 (10) → 11 (2)');
  });

  test('a storage that throws only turns the history off', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('The storage is off.', 'SecurityError');
        },
      });
    });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    await page.goto(pages.server.url + '#from=16&num=1A,8&to=10&prec=5', { waitUntil: 'load' });
    await answered(page, 0);
    assert.equal(await shown(page, 'edTrgNum'), '26,5');
    assert.deepEqual(await convert(page, ['10', '255', '16', '0']), { result: 'FF' });
    assert.equal(await page.evaluate(() => location.hash), '#from=10&num=255&to=16&prec=0');
    assert.deepEqual(errors, []);
    assert.equal(await page.$eval('#secHistory', (s) => s.hidden), true);
  });
});

describe('phones and large text', () => {
  // Fills the history and opens the details, so that everything the page can show is laid out.
  async function fullPage(rootFont) {
    const page = await open(pages.server.url, phone);
    if (rootFont) {
      await page.evaluate((size) => {
        document.documentElement.style.fontSize = size;
      }, rootFont);
    }
    await convert(page, ['16', '1A,8', '10', '5']);
    await convert(page, ['10', '9223372036854775807', '2', '20']);
    await page.click('#btnDetails');
    await page.waitForFunction(() => document.getElementById('dlgDetails').open);
    return page;
  }

  for (const rootFont of [null, '32px']) {
    test(`360 px, root font ${rootFont ?? 'as set'}: no sideways scrolling, no word split`, async () => {
      const page = await fullPage(rootFont);
      const layout = await page.evaluate(() => {
        const root = document.documentElement;
        // Every word of the page's captions and of the details' paragraphs on one line: a range over a word has one box.
        const split = [];
        for (const element of document.querySelectorAll('h1, h2, legend, label, button, #lstHistory a, #edDetails p')) {
          if (element.getClientRects().length === 0) continue;
          const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
          for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
            // A line may break after a hyphen ("80-|битное"): the parts are the words.
            for (const match of node.data.matchAll(/[^\s-]+/g)) {
              const range = document.createRange();
              range.setStart(node, match.index);
              range.setEnd(node, match.index + match[0].length);
              if (range.getClientRects().length > 1) split.push(match[0]);
            }
          }
        }
        return {
          scrollWidth: root.scrollWidth,
          clientWidth: root.clientWidth,
          fontSize: getComputedStyle(root).fontSize,
          split,
        };
      });
      // The width of the page less a scroll bar, where the browser draws one beside the page.
      assert.ok(layout.clientWidth <= 360 && layout.clientWidth > 320, JSON.stringify(layout));
      if (rootFont) assert.equal(layout.fontSize, rootFont);
      assert.ok(layout.scrollWidth <= layout.clientWidth, JSON.stringify(layout));
      // A numeral of the history or of the details may wrap inside itself (a full stop after
      // it included); no word.
      assert.deepEqual(layout.split.filter((word) => !/^[0-9A-F,…]+[.]?$/.test(word)), []);
    });
  }

  test('every button, box and link is at least 44 px tall', async () => {
    const page = await fullPage(null);
    const small = await page.evaluate(() => {
      const found = [];
      for (const element of document.querySelectorAll('button, input, a')) {
        const box = element.getBoundingClientRect();
        if (element.getClientRects().length === 0) continue;  // not shown
        if (box.height < 44) found.push(`${element.id || element.textContent}: ${box.height}`);
      }
      return found;
    });
    assert.deepEqual(small, []);
  });

  test('the two base boxes have names of their own, the window\'s', async (t) => {
    if ((await pages.browser.version()).toLowerCase().includes('firefox')) {
      t.skip('the accessibility tree is read through Chromium\'s own protocol');
      return;
    }
    const page = await open();
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const names = [];
    const walk = (node) => {
      if (node.role === 'textbox') names.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(tree);
    assert.deepEqual(names.slice(0, 4), [
      'Основание исходной системы счисления',
      'Исходное число:',
      'Основание результирующей системы счисления',
      'Точность преобразования:',
    ]);
  });

  test('after an error the bad character is scrolled into view', async () => {
    const page = await open(pages.server.url, phone);
    // The box was left scrolled to its end by the typing; the fault is far from it.
    const numeral = '1'.repeat(20) + 'x' + '1'.repeat(150);
    assert.deepEqual(await convert(page, ['10', numeral, '2', '5']),
      { error: 'DigitToInt. Неизвестный символ в представлении числа!' });
    await closeErrorBox(page);
    const view = await page.evaluate(() => {
      const box = document.activeElement;
      // The text before the selection laid out in the box's font, by a span of the page.
      const style = getComputedStyle(box);
      const span = document.createElement('span');
      span.style.font = style.font;
      span.style.whiteSpace = 'pre';
      span.style.position = 'absolute';
      span.textContent = box.value.slice(0, box.selectionStart);
      document.body.append(span);
      const before = span.getBoundingClientRect().width;
      span.textContent = box.value.slice(0, box.selectionEnd);
      const through = span.getBoundingClientRect().width;
      span.remove();
      return {
        id: box.id, start: box.selectionStart, end: box.selectionEnd,
        before, through, left: box.scrollLeft, width: box.clientWidth,
      };
    });
    assert.deepEqual([view.id, view.start, view.end], ['edSrcNum', 20, 21]);
    assert.ok(view.left <= view.before && view.through <= view.left + view.width, JSON.stringify(view));
  });
});

describe('the engine', () => {
  test('a tap before the engine is ready shows "loading" and is answered once it is', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    // The engine's script is held back until the tap has been made.
    const held = [];
    let release = null;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('/radixconv.js') && release === null) held.push(request);
      else request.continue();
    });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pages.server.url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.getElementById('btnTransform').hasAttribute('aria-busy'));
    await fill(page, ['16', '1A,8', '10', '5']);
    await page.click('#btnTransform');
    const waiting = await page.$eval('#btnTransform', (b) => [b.getAttribute('aria-busy'), b.textContent]);
    assert.deepEqual(waiting, ['true', 'Загрузка…']);
    assert.equal(await shown(page, 'edTrgNum'), '');
    assert.ok(held.length > 0, 'the engine was not held back');

    release = true;
    for (const request of held) await request.continue();
    await answered(page, 0);
    assert.equal(await shown(page, 'edTrgNum'), '26,5');
    const ready = await page.$eval('#btnTransform', (b) => [b.getAttribute('aria-busy'), b.textContent]);
    assert.deepEqual(ready, [null, 'Преобразовать']);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a paste past 1 MiB is refused with the window\'s message; up to it, taken', async () => {
    const page = await open();
    await allowClipboard(page);
    await page.waitForFunction(() => !document.getElementById('btnTransform').hasAttribute('aria-busy'));
    const paste = async (length) => {
      await page.evaluate((n) => navigator.clipboard.writeText('1'.repeat(n)), length);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyV');
      await page.keyboard.up('Control');
    };
    await typeInto(page, 'edSrcNum', '12');
    await paste(1048575);  // 2 + 1048575 = 1048577: one past
    await page.waitForFunction(() => document.getElementById('dlgError').open);
    assert.equal(await page.$eval('#dlgErrorText', (p) => p.textContent),
      'Текст не вставлен: в поле помещается не больше 1048576 символов, а в нём было бы 1048577.');
    await closeErrorBox(page);
    assert.equal(await shown(page, 'edSrcNum'), '12');

    await typeInto(page, 'edSrcNum', '12');
    await paste(1048574);  // exactly the limit
    await page.waitForFunction(() => document.getElementById('edSrcNum').value.length === 1048576);
    assert.equal(await page.$eval('#dlgError', (d) => d.open), false);
    // A key past the limit is refused too.
    await page.keyboard.press('Digit1');
    await page.waitForFunction(() => document.getElementById('dlgError').open);
    assert.equal(await page.$eval('#dlgErrorText', (p) => p.textContent),
      'Текст не вставлен: в поле помещается не больше 1048576 символов, а в нём было бы 1048577.');
    await closeErrorBox(page);
    assert.equal(await page.$eval('#edSrcNum', (box) => box.value.length), 1048576);
  });
});

whatThePagesDid(pages);
