// The page in a real browser (Debian's chromium or firefox-esr, headless), used as a person uses
// it: clicks into the boxes, typed keys, a mouse click on "Преобразовать", Enter and Escape in the
// dialogs. Every expected text is spelled out here; where the build tree has the native command
// line, it is asked too, and must agree with the page on every row of the table.
//
//   node --test web/tests/                      (after scripts/web.sh --build-only)
//   RADIXCONV_BROWSER=firefox                   the engine (chromium by default)
//   RADIXCONV_CLI=build/cli/radixconv-cli       the native command line (that path by default)
//   RADIXCONV_SCREENSHOTS=<folder>              where the 360 px picture goes (default: a
//                                               temporary folder, printed)
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import {
  closeErrorBox, convert, detailsText, engine, fileUrl, onlyIn, repository, typeInto, usePages,
  whatThePagesDid,
} from './browser.mjs';

const cli = resolve(process.env.RADIXCONV_CLI ?? join(repository, 'build', 'cli', 'radixconv-cli'));

const pages = usePages();

function shown(page, id) {
  return page.$eval(`#${id}`, (element) => element.value);
}

describe('the click', () => {
  for (const [where, url] of [['http', () => pages.server.url], ['file', () => fileUrl]]) {
    test(`16 / 1A,8 / 10 / 5 gives 26,5 (${where})`, async () => {
      const page = await pages.open(undefined, { url: url() });
      assert.deepEqual(await convert(page, ['16', '1A,8', '10', '5']), { result: '26,5' });
      assert.equal(await shown(page, 'edTrgNum'), '26,5');
    });
  }

  test('the form: captions tied to the boxes, in the window\'s order', async () => {
    const page = await pages.open();
    const form = await page.evaluate(() => {
      const texts = [];
      for (const element of document.querySelectorAll('#frmMain legend, #frmMain input, #frmMain textarea, #frmMain #btnTransform')) {
        if (element.tagName === 'INPUT' || element.tagName === 'TEXTAREA') texts.push(`${element.id} ← ${element.labels[0].textContent}`);
        else if (element.tagName === 'BUTTON') texts.push(`${element.id}: ${element.textContent}`);
        else texts.push(element.textContent);
      }
      return { lang: document.documentElement.lang, texts };
    });
    assert.equal(form.lang, 'ru');
    assert.deepEqual(form.texts, [
      'Исходное представление числа:',
      'edSrcBase ← Основание системы счисления:',
      'edSrcNum ← Исходное число:',
      'Результирующее представление числа:',
      'edTrgBase ← Основание системы счисления:',
      'edTrgPrecision ← Точность преобразования:',
      'btnTransform: Преобразовать',
      'edTrgNum ← Результирующее число:',
      'edAnswer ← Ваш ответ:',
    ]);
  });
});

describe('the error box', () => {
  test('target base 1: the message, the caption, the result kept, the focus returned', async (t) => {
    const page = await pages.open();
    assert.deepEqual(await convert(page, ['16', '1A,8', '10', '5']), { result: '26,5' });
    assert.deepEqual(await convert(page, ['16', '1A,8', '1', '5']), {
      error: 'TransformNumberStr. Основание системы счисления должно быть >= 2!',
    });
    const dialog = await page.evaluate(() => {
      const box = document.getElementById('dlgError');
      return {
        modal: box.matches(':modal'),
        role: box.getAttribute('role'),
        caption: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
        described: document.getElementById(box.getAttribute('aria-describedby').split(' ')[0]).textContent,
        focus: document.activeElement.id,
      };
    });
    assert.deepEqual(dialog, {
      modal: true,
      role: 'alertdialog',
      caption: 'Ошибка — radixconv',
      described: 'TransformNumberStr. Основание системы счисления должно быть >= 2!',
      focus: 'btnErrorOk',
    });
    // What a screen reader is told: an alert dialog named by its caption.
    const noTree = onlyIn('chromium', 'the accessibility tree is read over Chromium\'s protocol');
    if (noTree) {
      t.diagnostic(noTree);
    } else {
      const tree = await page.accessibility.snapshot({ interestingOnly: true });
      const alert = tree.children.find((node) => node.role === 'alertdialog');
      assert.equal(alert?.name, 'Ошибка — radixconv');
    }
    // The result changes only on success.
    assert.equal(await shown(page, 'edTrgNum'), '26,5');

    await closeErrorBox(page, 'Enter');  // OK has the focus
    // No box is at fault: the focus goes back to the button that was clicked.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'btnTransform');
  });

  const selections = [
    // name, boxes, message, the box that gets the focus, the selected text
    ['second_comma', ['10', '1,2,3', '2', '5'],
      'DigitToInt. Неизвестный символ в представлении числа!', 'edSrcNum', [3, 4]],
    // A Cyrillic letter is two bytes in the engine and one unit of the box's value.
    ['after_cyrillic', ['10', 'щ1ы', '2', '5'],
      'DigitToInt. Неизвестный символ в представлении числа!', 'edSrcNum', [0, 1]],
    ['digit_too_large', ['9', '1,09', '10', '5'],
      'DigitToInt. В данной системе счисления нет такой цифры!', 'edSrcNum', [3, 4]],
    // A box that holds no integer is selected whole; the precision is read first.
    ['precision_first', ['q', '1', '10', 'abc'],
      "'abc' is not a valid integer value.", 'edTrgPrecision', [0, 3]],
    ['source_base_last', ['дв', '1', '10', '0'],
      "'дв' is not a valid integer value.", 'edSrcBase', [0, 2]],
  ];
  for (const [name, boxes, message, box, [start, end]] of selections) {
    test(`after the error box, the fault is selected: ${name}`, async () => {
      const page = await pages.open();
      assert.deepEqual(await convert(page, boxes), { error: message });
      await closeErrorBox(page);
      const focus = await page.evaluate(() => {
        const element = document.activeElement;
        return { id: element.id, start: element.selectionStart, end: element.selectionEnd };
      });
      assert.deepEqual(focus, { id: box, start, end });
    });
  }

  test('Escape closes the error box too, and the fault is selected', async () => {
    const page = await pages.open();
    assert.deepEqual(await convert(page, ['10', '1,2,3', '2', '5']), {
      error: 'DigitToInt. Неизвестный символ в представлении числа!',
    });
    await closeErrorBox(page, 'Escape');
    const focus = await page.evaluate(() => [document.activeElement.id,
      document.activeElement.selectionStart, document.activeElement.selectionEnd]);
    assert.deepEqual(focus, ['edSrcNum', 3, 4]);
  });
});

describe('the details', () => {
  const details029 = [
    'Ответ: 0,28\nТочный результат: 0,29 (точно)\n',
    'Исходное представление числа\n',
    '  исходное число: 0,29\n',
    '  результирующее число: 0,28\n',
    'Число в 80-битном вещественном, точно: ' +
      '0,28999999999999999999241058479260146896194783039391040802001953125\n',
    'Введённое число, точно: 0,29\n',
    'Точный перевод: 0,29 — точно\n',
  ];

  test('Ctrl+D opens them for 10 / 0,29 / 10 / 2; the button too; they follow the next click', async () => {
    const page = await pages.open();
    const before = await page.evaluate(() => document.getElementById('edDetails').textContent);
    assert.equal(before, '');
    assert.deepEqual(await convert(page, ['10', '0,29', '10', '2']), { result: '0,28' });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('dlgDetails').open);
    const text = await detailsText(page);
    for (const line of details029) assert.ok(text.includes(line), `no line ${JSON.stringify(line)} in\n${text}`);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'edDetails');
    assert.equal(await page.$eval('#btnDetails', (b) => b.getAttribute('aria-expanded')), 'true');

    // While open, they show each later click, a failed one too.
    await convert(page, ['10', '1,2,3', '2', '5']);
    await closeErrorBox(page);
    const failed = await detailsText(page);
    assert.ok(failed.startsWith('Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!\n' +
      'Поле с ошибкой: исходное число, символ 4\n  1,2,3\n     ^\n'), failed);

    // Closed by Escape, the focus back on the visible control; opened again by it.
    await page.focus('#edDetails');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#dlgDetails', (d) => d.open), false);
    // The page moves the focus from the dialog's close event, which comes as a task of its own:
    // under load it may not have run yet when Escape's key press has.
    await page.waitForFunction(() => document.activeElement.id === 'btnDetails', { timeout: 3000 })
      .catch(() => {});
    assert.equal(await page.evaluate(() => document.activeElement.id), 'btnDetails');
    await page.click('#btnDetails');
    assert.equal(await page.$eval('#dlgDetails', (d) => d.open), true);
  });

  test('before any click they say so', async () => {
    const page = await pages.open();
    await page.click('#btnDetails');
    await page.waitForFunction(() => document.getElementById('dlgDetails').open);
    assert.equal(await detailsText(page),
      'Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n');
  });

  test('"Копировать" puts all of them on the clipboard', async () => {
    const page = await pages.open();
    // Firefox has these permissions from its preferences (browser.mjs), not over its protocol.
    if (engine === 'chromium') {
      const context = pages.browser.defaultBrowserContext();
      await context.overridePermissions(new URL(pages.server.url).origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    await convert(page, ['10', '0,29', '10', '2']);
    await page.click('#btnDetails');
    await page.click('#btnCopy');
    await page.waitForFunction(() => document.getElementById('stCopied').textContent !== '');
    // As in the window, the button says so; a screen reader hears it from the status.
    assert.equal(await page.$eval('#btnCopy', (element) => element.textContent), 'Скопировано');
    assert.equal(await page.$eval('#stCopied', (element) => element.textContent), 'Скопировано.');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, await detailsText(page));
    for (const line of details029) assert.ok(copied.includes(line));
  });
});

describe('the window\'s cases, the same as the native command line', () => {
  // name, source base, numeral, target base, precision, what the page shows (result or message)
  const cases = [
    ['hex_to_dec', '16', '1A,8', '10', '5', '26,5'],
    ['no_comma_when_fraction_is_zero', '10', '255', '16', '5', 'FF'],
    // Digits are cut at the precision, never rounded.
    ['tenth_in_binary', '10', '0,1', '2', '20', '0,00011001100110011001'],
    ['precision_zero_keeps_comma', '10', '0,5', '10', '0', '0,'],
    // The extended real holds 0,29 a little below it.
    ['extended_real_below_029', '10', '0,29', '10', '2', '0,28'],
    ['pi_to_hex', '10', '3,14159', '16', '20', '3,243F3E0370CDC874'],
    // Each number box is reduced to its low 8 bits: 266 is 10, 256 is 0, -1 is 255.
    ['reduced_boxes', '266', '12', '2', '256', '1100'],
    ['hex_box_and_lower_case', '$10', 'ff', '10', '-1', '255'],
    ['two_to_63_less_one', '10', '9223372036854775807', '16', '0', '7FFFFFFFFFFFFFFF'],
    ['two_to_63', '10', '9223372036854775808', '16', '0', 'Invalid floating point operation.'],
    ['target_base_one', '10', '5', '1', '3',
      'TransformNumberStr. Основание системы счисления должно быть >= 2!'],
    ['target_base_zero', '10', '5', '0', '3', 'Division by zero.'],
    ['empty_numeral', '10', '', '2', '0', 'NradixStrToNumber. Не задано число!'],
    ['precision_read_first', 'q', '1', '10', 'abc', "'abc' is not a valid integer value."],
    ['digit_too_large', '9', '1,09', '10', '5',
      'DigitToInt. В данной системе счисления нет такой цифры!'],
    ['cyrillic_letter', '10', 'щ', '2', '5',
      'DigitToInt. Неизвестный символ в представлении числа!'],
  ];

  // Which rows give an error, spelled out: the page's answer is checked without the command line.
  const errors = new Set(['two_to_63', 'target_base_one', 'target_base_zero', 'empty_numeral',
    'precision_read_first', 'digit_too_large', 'cyrillic_letter']);

  test('every row', async (t) => {
    // The comparison is an extra of a build tree; the spelled-out answers are always checked.
    const withCli = existsSync(cli);
    if (!withCli) t.diagnostic(`no native command line at ${cli} to compare with: build it (scripts/test.sh) or set RADIXCONV_CLI`);
    const page = await pages.open();
    for (const [name, srcBase, srcNum, trgBase, precision, expected] of cases) {
      const onPage = await convert(page, [srcBase, srcNum, trgBase, precision]);
      if (onPage.error !== undefined) await closeErrorBox(page);
      assert.deepEqual(onPage, { [errors.has(name) ? 'error' : 'result']: expected }, name);
      if (!withCli) continue;
      const run = spawnSync(cli, ['--', srcBase, srcNum, trgBase, precision], { encoding: 'utf8' });
      const fromCli = run.status === 0
        ? { result: run.stdout.replace(/\n$/, '') }
        : { error: run.stderr.split('\n')[0] };
      assert.deepEqual(fromCli, onPage, `${name}: the command line says otherwise`);
    }
  });
});

describe('small screens', () => {
  test('360 px wide: no sideways scrolling, every control within the width', async () => {
    const page = await pages.open({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await convert(page, ['16', '1A,8', '10', '5']);
    await page.click('#btnDetails');
    await page.waitForFunction(() => document.getElementById('dlgDetails').open);
    const layout = await page.evaluate(() => {
      const root = document.documentElement;
      const outside = [];
      for (const element of document.querySelectorAll('label, legend, input, button, h1')) {
        const box = element.getBoundingClientRect();
        if (box.left < 0 || box.right > root.clientWidth) outside.push(element.id || element.textContent);
      }
      return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, outside };
    });
    assert.ok(layout.scrollWidth <= layout.clientWidth, JSON.stringify(layout));
    assert.deepEqual(layout.outside, []);
    const folder = process.env.RADIXCONV_SCREENSHOTS ?? mkdtempSync(join(tmpdir(), 'radixconv-web-'));
    mkdirSync(folder, { recursive: true });
    const path = join(folder, 'page-360.png');
    await page.screenshot({ path, fullPage: true });
    console.log(`360 px screenshot: ${path}`);
  });

  test('a desktop at 200 % zoom (640 CSS pixels): no sideways scrolling', async () => {
    const page = await pages.open({ width: 640, height: 400, deviceScaleFactor: 2 });
    await convert(page, ['10', '1,2,3', '2', '5']);
    const dialog = await page.$eval('#dlgError', (d) => {
      const box = d.getBoundingClientRect();
      return box.left >= 0 && box.right <= document.documentElement.clientWidth;
    });
    assert.ok(dialog, 'the error box is wider than the window');
    await closeErrorBox(page);
    const widths = await page.evaluate(() => [document.documentElement.scrollWidth,
      document.documentElement.clientWidth]);
    assert.ok(widths[0] <= widths[1], `scrollWidth ${widths[0]} > clientWidth ${widths[1]}`);
  });
});

whatThePagesDid(pages);
