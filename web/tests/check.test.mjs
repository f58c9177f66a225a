// The check of a student's answer on the page, in a real browser: the answer typed into
// "Ваш ответ:", a click on "Проверить" or Enter, and what #stVerdict then shows: its data-key,
// the words, the answer with the wrong digit in a <mark>, the step. Every expected key and mark
// is spelled out here.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  checkAnswer, closeErrorBox, convert, fill, typeInto, usePages, whatThePagesDid,
} from './browser.mjs';

const pages = usePages();

describe('the check', () => {
  test('the answer box and its button: labelled, under the result', async () => {
    const page = await pages.open();
    const form = await page.evaluate(() => {
      const box = document.getElementById('edAnswer');
      const button = document.getElementById('btnCheck');
      const result = document.getElementById('edTrgNum');
      return {
        label: box.labels[0].textContent,
        placeholder: box.placeholder !== '',
        button: button.textContent,
        // The check follows the result in the page's order.
        after: Boolean(result.compareDocumentPosition(box) & Node.DOCUMENT_POSITION_FOLLOWING),
        verdictHidden: document.getElementById('stVerdict').hidden,
      };
    });
    assert.deepEqual(form, {
      label: 'Ваш ответ:', placeholder: true, button: 'Проверить', after: true, verdictHidden: true,
    });
  });

  // name, boxes, answer, key, right, the marked characters (null: nothing marked), the words,
  // the step with its caption, the result box after the check
  const reversedWords = 'Неверно: цифры целой части записаны в обратном порядке. Остатки от ' +
    'деления на 2 читают снизу вверх, от последнего к первому: целая часть — 11001. Первая ' +
    'неверная цифра — 2-я в целой части: 0 вместо 1.';
  const rows = [
    ['right', ['10', '25', '2', '0'], '11001', 'right', true, null, 'Верно: 11001.', '', '11001'],
    // Remainders read downwards: the second digit is the first wrong one, and the division that
    // gives the right one is named.
    ['reversed', ['10', '25', '2', '0'], '10011', 'reversed', false, '0', reversedWords,
      'Шаг: остаток при делении 3 на 2 — 1', '11001'],
    // A fraction digit: the third after the comma, from the third multiplication.
    ['fraction_digit', ['10', '0,1', '2', '5'], '0,00111', 'wrong', false, '1',
      'Неверно. Первая неверная цифра — 3-я после запятой: 1 вместо 0.',
      'Шаг: 0,4 · 2 = 0,8 → 0', '0,00011'],
    // A Cyrillic letter is one UTF-16 unit of the box's value and two bytes of the engine's text.
    ['cyrillic', ['10', '12', '16', '0'], 'С', 'cyrillic', false, 'С',
      'Цифры верны, но «С» — русская буква, а цифры пишут латинскими: C.', '', 'C'],
  ];
  for (const [name, boxes, answer, key, right, marked, words, step, result] of rows) {
    test(`${boxes.join(' / ')} with the answer ${answer}: ${name}`, async () => {
      const page = await pages.open();
      await fill(page, boxes);
      const verdict = await checkAnswer(page, answer);
      assert.deepEqual(verdict, {
        hidden: false, key, right, words, answer, marked, step,
      });
      // Checking converted the boxes first: the result box shows the task's answer.
      assert.equal(await page.$eval('#edTrgNum', (box) => box.value), result);
    });
  }

  test('Enter in the answer box checks; a later conversion takes the verdict away', async () => {
    const page = await pages.open();
    await fill(page, ['10', '25', '2', '0']);
    await typeInto(page, 'edAnswer', '11001');
    const before = await page.evaluate(() => performance.getEntriesByName('radixconv-verdict').length);
    await page.keyboard.press('Enter');
    await page.waitForFunction(
      (count) => performance.getEntriesByName('radixconv-verdict').length > count, {}, before);
    assert.equal(await page.$eval('#stVerdict', (element) => element.dataset.key), 'right');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'edAnswer');

    // The verdict spoke of 25; after converting 26 it would be wrong to keep it.
    assert.deepEqual(await convert(page, ['10', '26', '2', '0']), { result: '11010' });
    await page.waitForFunction(() => document.getElementById('stVerdict').hidden);
    assert.equal(await page.$eval('#stVerdict', (element) => element.hasAttribute('data-key')), false);
  });

  test('a check\'s own conversion keeps its verdict; a later failed conversion takes it away', async () => {
    const page = await pages.open();
    await fill(page, ['10', '25', '2', '0']);
    assert.equal((await checkAnswer(page, '10011')).key, 'reversed');
    // The second check converts again: the verdict it shows is the new one, and it stays.
    assert.deepEqual(await checkAnswer(page, '11001'), {
      hidden: false, key: 'right', right: true, words: 'Верно: 11001.', answer: '11001',
      marked: null, step: '',
    });
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    assert.equal(await page.$eval('#stVerdict', (element) => element.hidden), false);
    assert.equal(await page.$eval('#stVerdict', (element) => element.dataset.key), 'right');

    // A conversion with a fault speaks of other boxes too: the verdict goes.
    assert.deepEqual(await convert(page, ['10', '25', '1', '0']),
      { error: 'TransformNumberStr. Основание системы счисления должно быть >= 2!' });
    await closeErrorBox(page);
    await page.waitForFunction(() => document.getElementById('stVerdict').hidden);
    assert.equal(await page.$eval('#stVerdict', (element) => element.hasAttribute('data-key')), false);
  });

  test('the details highlight the row of the hand working that gives the wrong digit', async () => {
    const page = await pages.open();
    await fill(page, ['10', '25', '2', '0']);
    await checkAnswer(page, '10011');
    await page.click('#btnDetails');
    await page.waitForFunction(() => document.getElementById('dlgDetails').open);
    const highlighted = () => page.$$eval('#dlgDetails .check-step', (rows) => rows.map((row) => ({
      part: row.dataset.part,
      digit: row.dataset.digit,
      current: row.getAttribute('aria-current'),
      cells: [...row.cells].map((cell) => cell.textContent),
    })));
    // The second digit of 11001 is the remainder of 3 divided by 2, the verdict's step.
    const rows = await highlighted();
    assert.equal(rows.length, 1, JSON.stringify(rows));
    assert.deepEqual([rows[0].part, rows[0].digit, rows[0].current], ['integer', '2', 'step']);
    assert.equal(rows[0].cells[0], '3', JSON.stringify(rows));

    // A fraction digit: the third multiplication, 0,4 · 2.
    await fill(page, ['10', '0,1', '2', '5']);
    await checkAnswer(page, '0,00111');
    await page.waitForFunction(
      () => document.querySelector('#dlgDetails .check-step')?.dataset.part === 'fraction');
    const fraction = await highlighted();
    assert.equal(fraction.length, 1, JSON.stringify(fraction));
    assert.deepEqual([fraction[0].part, fraction[0].digit], ['fraction', '3']);
    assert.equal(fraction[0].cells[0], '0,4', JSON.stringify(fraction));

    // Another conversion: no verdict, nothing highlighted.
    assert.deepEqual(await convert(page, ['10', '26', '2', '0']), { result: '11010' });
    await page.waitForFunction(() => document.getElementById('stVerdict').hidden);
    assert.deepEqual(await highlighted(), []);
  });

  test('boxes with a fault: the error box, and no verdict', async () => {
    const page = await pages.open();
    await fill(page, ['10', '25', '1', '0']);
    await typeInto(page, 'edAnswer', '11001');
    await page.click('#btnCheck');
    await page.waitForFunction(() => document.getElementById('dlgError').open);
    assert.equal(await page.$eval('#dlgErrorText', (element) => element.textContent),
      'TransformNumberStr. Основание системы счисления должно быть >= 2!');
    await closeErrorBox(page);
    await page.waitForFunction(() => performance.getEntriesByName('radixconv-verdict').length > 0);
    assert.equal(await page.$eval('#stVerdict', (element) => element.hidden), true);
  });

  test('the answer is engine text: markup in it stays text', async () => {
    const page = await pages.open();
    await fill(page, ['10', '25', '2', '0']);
    const verdict = await checkAnswer(page, '<b>1</b>');
    assert.equal(verdict.answer, '<b>1</b>');
    assert.equal(await page.$eval('#stVerdict', (element) => element.querySelector('b')), null);
  });

  test('360 px wide: the check and its verdict fit', async () => {
    const page = await pages.open({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await fill(page, ['10', '25', '2', '0']);
    await checkAnswer(page, '10011');
    const layout = await page.evaluate(() => {
      const root = document.documentElement;
      const outside = [];
      for (const element of document.querySelectorAll('#secCheck, #secCheck *')) {
        const box = element.getBoundingClientRect();
        if (box.width > 0 && (box.left < 0 || box.right > root.clientWidth)) {
          outside.push(element.id || element.className || element.tagName);
        }
      }
      return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, outside };
    });
    assert.ok(layout.scrollWidth <= layout.clientWidth, JSON.stringify(layout));
    assert.deepEqual(layout.outside, []);
  });
});

whatThePagesDid(pages);
