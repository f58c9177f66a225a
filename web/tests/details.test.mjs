// The details as the page lays them out (web/details.js): the answer said once, the hand working
// in real tables whose rows name the digit they give, the period marked, the program's working
// folded where its digits are the hand's; a phone never scrolls sideways, also with the text at
// twice its size; a print holds everything, with nothing cut.
//
//   node --test web/tests/details.test.mjs     (after scripts/web.sh --build-only)
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  closeErrorBox, convert, detailsText, onlyIn, usePages, whatThePagesDid,
} from './browser.mjs';

const printMedia = onlyIn('chromium', 'print media is emulated over Chromium\'s protocol');

const pages = usePages();

const phone = { width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// Converts, then opens the details by their button, as a thumb does.
async function convertAndOpen(page, boxes) {
  await convert(page, boxes);
  await page.click('#btnDetails');
  await page.waitForFunction(() => document.getElementById('dlgDetails').open &&
    document.querySelector('#edDetails section') !== null);
}

// The rows of the hand working's table for one part: the place of the digit, the cells, the mark.
function handRows(page, part) {
  return page.$$eval(`#edDetails tr[data-part="${part}"]`, (rows) => rows.map((row) => ({
    digit: row.dataset.digit,
    cells: [...row.cells].map((cell) => cell.textContent),
    mark: row.className,
  })));
}

// The page's width against the screen's, and every element that reaches past the screen's edge
// (a table inside its own scroll box does not: its box stops at the edge).
function layout(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const outside = [];
    for (const element of document.querySelectorAll('#frmMain *')) {
      if (element.closest('.table-scroll table')) continue;
      const box = element.getBoundingClientRect();
      if (box.width > 0 && (box.left < -0.5 || box.right > root.clientWidth + 0.5)) {
        outside.push(`${element.tagName}#${element.id}.${element.className}`);
      }
    }
    return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, outside };
  });
}

describe('the hand working', () => {
  test('10 / 0,1 / 2 / 20 at 360 px with touch: the chain in short numbers, the period marked', async () => {
    const page = await pages.open(phone);
    await convertAndOpen(page, ['10', '0,1', '2', '20']);

    // The answer, each fact once.
    const answer = await page.$$eval('#edDetails section:first-child p', (ps) => ps.map((p) => p.textContent));
    assert.equal(answer[0], 'Ответ: 0,00011001100110011001. Точный результат: 0,0(0011) ' +
      '(периодическая дробь: предпериод 1, период 4).');
    assert.equal(answer.join(' ').split('Точный результат').length, 2, answer.join('\n'));

    const fraction = await handRows(page, 'fraction');
    assert.equal(fraction.length, 20);
    assert.deepEqual(fraction.slice(0, 6).map((row) => row.cells),
      [['0,1', '0,2', '0'], ['0,2', '0,4', '0'], ['0,4', '0,8', '0'], ['0,8', '1,6', '1'],
        ['0,6', '1,2', '1'], ['0,2', '0,4', '0']]);
    assert.deepEqual(fraction.slice(0, 6).map((row) => [row.digit, row.mark]),
      [['1', ''], ['2', 'mark-period'], ['3', 'mark-period'], ['4', 'mark-period'],
        ['5', 'mark-period'], ['6', 'mark-repeat']]);
    assert.deepEqual(await handRows(page, 'integer'), [{ digit: '1', cells: ['0', '0', '0', '0'], mark: '' }]);

    const words = await page.$eval('#edDetails section:nth-child(2)', (s) => s.textContent);
    assert.ok(words.includes('Дробь 0,2 из строки 2 появляется снова в строке 6: цифры строк 2–5 ' +
      'повторяются без конца, это период.'), words);
    assert.ok(words.includes('Остатки, прочитанные снизу вверх, — цифры целой части результата.'), words);
    assert.ok(words.includes('Результат: 0,00011001100110011001, точно: 0,0(0011).'), words);

    // The program's digits are the hand's: its working is there, folded.
    const program = await page.$eval('#edDetails details', (d) => [d.open, d.querySelector('summary').textContent]);
    assert.deepEqual(program, [false, 'Как считает программа: через 80-битное вещественное число']);

    // No sideways scrolling with the details open, nor with the text twice its size.
    let shown = await layout(page);
    assert.ok(shown.scrollWidth <= 360, JSON.stringify(shown));
    assert.deepEqual(shown.outside, []);
    await page.evaluate(() => {
      document.documentElement.style.fontSize = '32px';
      for (const d of document.querySelectorAll('#edDetails details')) d.open = true;
    });
    shown = await layout(page);
    assert.ok(shown.scrollWidth <= 360, JSON.stringify(shown));
    assert.deepEqual(shown.outside, []);
    // A table wider than the screen scrolls inside its own box.
    const scrollers = await page.$$eval('.table-scroll', (boxes) => boxes.map((box) =>
      [box.scrollWidth >= box.clientWidth, getComputedStyle(box).overflowX]));
    assert.ok(scrollers.length >= 2);
    for (const [, overflow] of scrollers) assert.equal(overflow, 'auto');

    // The copy button still copies the plain text.
    assert.ok((await detailsText(page)).startsWith('Ответ: 0,00011001100110011001\n'));
  });

  test('where the program\'s digits differ from the hand\'s, its working opens by itself', async () => {
    const page = await pages.open(phone);
    await convertAndOpen(page, ['10', '0,29', '10', '2']);
    const program = await page.$eval('#edDetails details', (d) => [d.open,
      [...[...d.querySelectorAll('table')].at(-1).rows].slice(1).map((row) => row.cells[2].textContent)]);
    assert.equal(program[0], true);
    assert.deepEqual(program[1], ['2', '8']);
    assert.deepEqual((await handRows(page, 'fraction')).map((row) => row.cells),
      [['0,29', '2,9', '2'], ['0,9', '9', '9']]);
    const answer = await page.$eval('#edDetails section:first-child', (s) => s.textContent);
    assert.ok(answer.startsWith('Ответ: 0,28. Точный результат: 0,29.Почему 0,28, а не 0,29'), answer);
  });

  test('a long integer: each number cut in the middle, the table within its own scroll box', async () => {
    const page = await pages.open(phone);
    // The window's conversion stops at 2^63; the hand working does not.
    assert.deepEqual(await convert(page, ['16', 'F'.repeat(200), '10', '0']),
      { error: 'Invalid floating point operation.' });
    await closeErrorBox(page);
    await page.click('#btnDetails');
    await page.waitForFunction(() => document.querySelector('#edDetails tr[data-part]') !== null);
    const first = (await handRows(page, 'integer'))[0];
    assert.equal(first.digit, '241');
    assert.match(first.cells[0], /^6668014432879854274\d{21}…\d{39}5$/);
    const shown = await layout(page);
    assert.ok(shown.scrollWidth <= 360, JSON.stringify(shown));
  });
});

describe('the print', () => {
  test('prints the task, the result and the whole working, nothing cut', { skip: printMedia }, async () => {
    const page = await pages.open({ width: 360, height: 740 });
    await convert(page, ['16', 'ABCDEF0123,1', '3', '30']);
    // The details were never opened: the print shows them all the same.
    await page.emulateMediaType('print');
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    const printed = await page.evaluate(() => {
      const cut = [];
      const hidden = (element) => element.getClientRects().length === 0;
      for (const element of document.querySelectorAll('#frmMain *')) {
        if (hidden(element)) continue;
        const style = getComputedStyle(element);
        if (element.closest('#edDetails') &&
            ['hidden', 'scroll', 'auto', 'clip'].some((o) => style.overflowX === o || style.overflowY === o)) {
          cut.push(`overflow ${element.tagName}.${element.className}`);
        }
        if (element.tagName !== 'INPUT' && element.scrollWidth > element.clientWidth + 1 &&
            element.clientWidth > 0) {
          cut.push(`wider ${element.tagName}#${element.id}.${element.className}`);
        }
      }
      return {
        cut,
        details: !hidden(document.getElementById('edDetails')),
        folded: document.querySelectorAll('#edDetails details:not([open])').length,
        buttons: [...document.querySelectorAll('button')].filter((b) => !hidden(b)).map((b) => b.id),
        rows: document.querySelectorAll('#edDetails tr[data-part]').length,
        boxes: ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision', 'edTrgNum']
          .filter((id) => hidden(document.getElementById(id))),
      };
    });
    assert.deepEqual(printed.cut, []);
    assert.equal(printed.details, true);
    assert.equal(printed.folded, 0);
    assert.deepEqual(printed.buttons, []);
    assert.deepEqual(printed.boxes, []);
    assert.ok(printed.rows > 30, JSON.stringify(printed));

    // After the print the page is as it was.
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await page.emulateMediaType('screen');
    assert.equal(await page.$eval('#dlgDetails', (d) => d.open || d.hasAttribute('data-print')), false);
  });
});

whatThePagesDid(pages);
