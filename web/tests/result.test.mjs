// The words around the result, in a real browser: the error box's help under the program's
// message, the status line under the result, the result shown stale after an edit or a failed
// conversion, every digit of a long result visible on a phone, and its copy button. Every
// expected text is spelled out here.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  closeErrorBox, convert, typeInto, usePages, whatThePagesDid,
} from './browser.mjs';

const pages = usePages();

// What the error box shows: its caption, the message, and the help as its lines.
function errorBox(page) {
  return page.evaluate(() => ({
    caption: document.getElementById('dlgErrorTitle').textContent,
    message: document.getElementById('dlgErrorText').textContent,
    help: [...document.querySelectorAll('#dlgErrorHelp p')].map((p) => p.textContent),
  }));
}

// The result box and its status line as the page shows them.
function resultShown(page) {
  return page.evaluate(() => {
    const box = document.getElementById('edTrgNum');
    return {
      value: box.value,
      stale: box.dataset.stale ?? null,
      status: document.getElementById('stResult').textContent,
    };
  });
}

describe('the error box says what is wrong', () => {
  const rows = [
    // name, boxes, the message (the window's, unchanged), the help's lines
    ['point_for_comma', ['10', '12.5', '2', '5'],
      'DigitToInt. Неизвестный символ в представлении числа!', [
        'Символ 3 исходного числа, «.», — не цифра: в числе могут стоять только цифры 0–9 и A–F ' +
          'и одна запятая перед дробной частью; исправьте или удалите этот символ.',
        'Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.',
      ]],
    ['empty_precision', ['10', '5', '2', ''], "'' is not a valid integer value.", [
      'Поле «точность преобразования» пусто: впишите, сколько цифр нужно после запятой, — ' +
        'целое число от 0 до 255, например 10.',
    ]],
    ['target_base_256', ['10', '5', '256', '3'], 'Division by zero.', [
      'Основание системы счисления результата прочитано как 0 (256 → 0: берутся младшие 8 бит), ' +
        'а на 0 делить нельзя: впишите основание от 2 до 16.',
    ]],
  ];
  for (const [name, boxes, message, help] of rows) {
    test(name, async () => {
      const page = await pages.open();
      assert.deepEqual(await convert(page, boxes), { error: message });
      assert.deepEqual(await errorBox(page), { caption: 'Ошибка — radixconv', message, help });
      await closeErrorBox(page);
    });
  }

  test('an invisible character pasted into the numeral is named by its code', async () => {
    const page = await pages.open();
    await typeInto(page, 'edSrcBase', '10');
    await typeInto(page, 'edSrcNum', '1');
    await page.keyboard.sendCharacter('\u200B');
    await page.keyboard.type('2');
    await typeInto(page, 'edTrgBase', '2');
    await typeInto(page, 'edTrgPrecision', '5');
    await page.click('#btnTransform');
    await page.waitForFunction(() => document.getElementById('dlgError').open);
    const shown = await errorBox(page);
    assert.equal(shown.message, 'DigitToInt. Неизвестный символ в представлении числа!');
    assert.deepEqual(shown.help, [
      'Символ 2 исходного числа, невидимый символ U+200B (пробел нулевой ширины), — не цифра: ' +
        'в числе могут стоять только цифры 0–9 и A–F и одна запятая перед дробной частью; ' +
        'исправьте или удалите этот символ.',
      'Подсказка: в числе невидимый символ U+200B (пробел нулевой ширины), удалите его.',
    ]);
    // A screen reader hears the message and the help.
    assert.equal(await page.$eval('#dlgError', (d) => d.getAttribute('aria-describedby')),
      'dlgErrorText dlgErrorHelp');
    await closeErrorBox(page);
  });
});

describe('the status line', () => {
  const rows = [
    ['tenth_cut_with_its_period', ['10', '0,1', '2', '20'], '0,00011001100110011001',
      'Отсечено после 20 цифр после запятой, не округлено; точно: 0,0(0011)₂.'],
    ['exact', ['16', '1A,8', '10', '5'], '26,5', 'Результат точный.'],
    ['nearby_value', ['10', '0,29', '10', '2'], '0,28',
      '80-битное вещественное число хранит близкое значение, поэтому цифры отличаются от точных ' +
        'с 2-й цифры после запятой; точно: 0,29₁₀.'],
    ['precision_256_is_0', ['10', '12', '2', '256'], '1100',
      'Прочитано по младшим 8 битам: точность 256 → 0. Результат точный.'],
    ['trailing_comma', ['10', '255,5', '10', '0'], '255,',
      'Точность 0: дробная часть отброшена, от неё осталась только запятая; точно: 255,5₁₀.'],
  ];
  for (const [name, boxes, result, status] of rows) {
    test(name, async () => {
      const page = await pages.open();
      assert.deepEqual(await convert(page, boxes), { result });
      assert.deepEqual(await resultShown(page), { value: result, stale: null, status });
    });
  }

  test('past 2⁶³−1 the conversion fails and the line gives the exact answer', async () => {
    const page = await pages.open();
    assert.deepEqual(await convert(page, ['16', 'FFFFFFFFFFFFFFFF', '10', '0']),
      { error: 'Invalid floating point operation.' });
    await closeErrorBox(page);
    assert.equal(await page.$eval('#stResult', (p) => p.textContent),
      'Целая часть больше 2⁶³−1, через 80-битное число её не перевести; точный ответ: ' +
        '18446744073709551615₁₀.');
  });
});

describe('a stale result is said, not erased', () => {
  test('after an edit of any box', async () => {
    const page = await pages.open();
    await convert(page, ['16', '1A,8', '10', '5']);
    await typeInto(page, 'edTrgBase', '2');
    assert.deepEqual(await resultShown(page), {
      value: '26,5',
      stale: 'true',
      status: 'Поля изменились после перевода: результат относится к прежним значениям, нажмите ' +
        '«Преобразовать».',
    });
    // Greyed: not the colour of a fresh result.
    const colours = await page.$eval('#edTrgNum', (box) => getComputedStyle(box).color);
    await convert(page, ['16', '1A,8', '2', '5']);
    assert.deepEqual(await resultShown(page), {
      value: '11010,1', stale: null, status: 'Результат точный.',
    });
    assert.notEqual(await page.$eval('#edTrgNum', (box) => getComputedStyle(box).color), colours);
  });

  test('after a failed conversion', async () => {
    const page = await pages.open();
    await convert(page, ['10', '0,1', '2', '20']);
    assert.deepEqual(await convert(page, ['10', '0,1', '1', '20']),
      { error: 'TransformNumberStr. Основание системы счисления должно быть >= 2!' });
    await closeErrorBox(page);
    assert.deepEqual(await resultShown(page), {
      value: '0,00011001100110011001',
      stale: 'true',
      status: 'Перевод не удался. В поле результата остался прежний результат, он устарел.',
    });
  });

  test('a failure before any result leaves nothing to call stale', async () => {
    const page = await pages.open();
    await convert(page, ['10', '', '2', '5']);
    await closeErrorBox(page);
    assert.deepEqual(await resultShown(page), { value: '', stale: null, status: 'Перевод не удался.' });
  });
});

describe('the whole result on a phone', () => {
  test('a 100-digit result is visible at 360 px, every digit, no sideways scrolling', async () => {
    const page = await pages.open({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    // 40 digits of the exact period, then the 80-bit real's own: 100 digits after the comma.
    const digits = '0,' + '0022'.repeat(10) + '010020010200001110102221122021112012101101200210221212010111';
    assert.deepEqual(await convert(page, ['10', '0,1', '3', '100']), { result: digits });
    const layout = await page.evaluate(() => {
      const box = document.getElementById('edTrgNum');
      const rect = box.getBoundingClientRect();
      return {
        hiddenDown: box.scrollHeight - box.clientHeight,
        hiddenAcross: box.scrollWidth - box.clientWidth,
        left: rect.left,
        right: rect.right,
        viewport: document.documentElement.clientWidth,
        pageWidth: document.documentElement.scrollWidth,
        readOnly: box.readOnly,
      };
    });
    assert.ok(layout.hiddenDown <= 0, JSON.stringify(layout));
    assert.ok(layout.hiddenAcross <= 0, JSON.stringify(layout));
    assert.ok(layout.left >= 0 && layout.right <= layout.viewport, JSON.stringify(layout));
    assert.ok(layout.pageWidth <= layout.viewport, JSON.stringify(layout));
    assert.equal(layout.readOnly, true);
  });

  test('"Копировать результат" puts the result on the clipboard', async () => {
    const page = await pages.open();
    try {
      await pages.browser.defaultBrowserContext().overridePermissions(new URL(pages.server.url).origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    } catch {
      // Firefox takes these permissions from its preferences, not over its protocol.
    }
    await convert(page, ['10', '0,1', '2', '20']);
    await page.click('#btnCopyResult');
    await page.waitForFunction(() => document.getElementById('btnCopyResult').textContent === 'Скопировано');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '0,00011001100110011001');
  });
});

whatThePagesDid(pages);
