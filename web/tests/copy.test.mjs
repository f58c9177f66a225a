// The page's three copy buttons ("Копировать" in the details, "Копировать результат",
// "Копировать ссылку") where the browser offers no asynchronous clipboard, as on a page served
// over plain http from another machine: the text is selected and the browser copies the
// selection. When that works, each button says "Скопировано" for two seconds and its status says
// its own words; when the browser refuses, each says in its own words what to do. Every expected
// text is spelled out here.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { convert, engine, usePages, whatThePagesDid } from './browser.mjs';

const pages = usePages();

// A page whose navigator has no clipboard, as an insecure page's has none; the real one is kept
// aside as window.testClipboard for the test to read what was copied. With `refuse`, the
// browser's copy of the selection fails too (execCommand says false), and what was selected at
// that moment is kept as window.testSelected: the focused box's selected text, else the
// document's selection.
async function open({ refuse = false } = {}) {
  const page = await pages.open();
  // Firefox has these permissions from its preferences (browser.mjs), not over its protocol.
  if (engine === 'chromium') {
    await pages.browser.defaultBrowserContext().overridePermissions(new URL(pages.server.url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  await page.evaluate((refuseCopy) => {
    window.testClipboard = navigator.clipboard;
    Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true });
    if (!refuseCopy) return;
    window.testSelected = null;
    document.execCommand = () => {
      const box = document.activeElement;
      window.testSelected = box instanceof HTMLTextAreaElement || box instanceof HTMLInputElement
        ? { box: box.id, text: box.value.slice(box.selectionStart, box.selectionEnd) }
        : { box: '', text: window.getSelection().toString() };
      return false;
    };
  }, refuse);
  return page;
}

// A button's caption and its status line: the text and whether only a screen reader hears it.
function shown(page, button, status) {
  return page.evaluate((buttonId, statusId) => {
    const line = statusId === null ? null : document.getElementById(statusId);
    return {
      caption: document.getElementById(buttonId).textContent,
      status: line?.textContent ?? null,
      hiddenStatus: line?.classList.contains('visually-hidden') ?? null,
    };
  }, button, status);
}

// Waits until the button's caption is `caption` again (two seconds after a copy).
function captionBack(page, button, caption) {
  return page.waitForFunction((id, text) => document.getElementById(id).textContent === text,
    { timeout: 5000 }, button, caption);
}

// Clicks a copy button and waits until its copy has been answered: the caption says so, or the
// refused copy has been asked for.
async function copyWith(page, button) {
  await page.click(`#${button}`);
  await page.waitForFunction((id) => document.getElementById(id).textContent === 'Скопировано' ||
    (window.testSelected ?? null) !== null, {}, button);
}

async function openDetails(page) {
  await page.click('#btnDetails');
  await page.waitForFunction(() => document.getElementById('dlgDetails').open);
}

const clipboardText = (page) => page.evaluate(() => window.testClipboard.readText());

describe('with no asynchronous clipboard the selection is copied', () => {
  test('"Копировать результат": the result box\'s text', async () => {
    const page = await open();
    assert.deepEqual(await convert(page, ['10', '0,1', '2', '20']), { result: '0,00011001100110011001' });
    await copyWith(page, 'btnCopyResult');
    assert.deepEqual(await shown(page, 'btnCopyResult', null),
      { caption: 'Скопировано', status: null, hiddenStatus: null });
    assert.equal(await clipboardText(page), '0,00011001100110011001');
    await captionBack(page, 'btnCopyResult', 'Копировать результат');
  });

  test('"Копировать" in the details: the details as shown', async () => {
    const page = await open();
    await convert(page, ['10', '0,29', '10', '2']);
    await openDetails(page);
    await copyWith(page, 'btnCopy');
    assert.deepEqual(await shown(page, 'btnCopy', 'stCopied'),
      { caption: 'Скопировано', status: 'Скопировано.', hiddenStatus: true });
    const copied = await clipboardText(page);
    assert.ok(copied.includes('0,28'), copied);
    await captionBack(page, 'btnCopy', 'Копировать');
    assert.equal(await page.$eval('#stCopied', (line) => line.textContent), '');
  });

  test('"Копировать ссылку": the link, from a box of its own that is gone afterwards', async () => {
    const page = await open();
    await convert(page, ['10', '0,5', '2', '3']);
    await copyWith(page, 'btnCopyLink');
    assert.deepEqual(await shown(page, 'btnCopyLink', 'stLink'),
      { caption: 'Скопировано', status: 'Ссылка скопирована.', hiddenStatus: true });
    assert.equal(await clipboardText(page), pages.server.url + '#from=10&num=0,5&to=2&prec=3');
    assert.equal(await page.evaluate(() => document.querySelectorAll('textarea').length), 1);
    await captionBack(page, 'btnCopyLink', 'Копировать ссылку');
    assert.equal(await page.$eval('#stLink', (line) => line.textContent), '');
  });
});

describe('where the browser refuses to copy, each button says so in its own words', () => {
  test('"Копировать результат": the result is selected in its box', async () => {
    const page = await open({ refuse: true });
    await convert(page, ['10', '0,1', '2', '20']);
    await copyWith(page, 'btnCopyResult');
    assert.deepEqual(await shown(page, 'btnCopyResult', null),
      { caption: 'Выделено: нажмите Ctrl+C', status: null, hiddenStatus: null });
    assert.deepEqual(await page.evaluate(() => window.testSelected),
      { box: 'edTrgNum', text: '0,00011001100110011001' });
    // The words stay: no timer puts the caption back over them.
    await page.evaluate(() => new Promise((done) => setTimeout(done, 2500)));
    assert.equal(await page.$eval('#btnCopyResult', (b) => b.textContent), 'Выделено: нажмите Ctrl+C');
  });

  test('"Копировать" in the details: the details are selected, the page says so', async () => {
    const page = await open({ refuse: true });
    await convert(page, ['10', '0,29', '10', '2']);
    await openDetails(page);
    await copyWith(page, 'btnCopy');
    assert.deepEqual(await shown(page, 'btnCopy', 'stCopied'), {
      caption: 'Копировать',
      status: 'Не удалось скопировать: текст выделен, нажмите Ctrl+C.',
      hiddenStatus: false,
    });
    const selected = await page.evaluate(() => window.testSelected);
    assert.equal(selected.box, '');
    assert.ok(selected.text.includes('0,28'), selected.text);
  });

  test('"Копировать ссылку": the link is shown on the page', async () => {
    const page = await open({ refuse: true });
    await convert(page, ['16', '1A,8', '10', '5']);
    await copyWith(page, 'btnCopyLink');
    const link = pages.server.url + '#from=16&num=1A,8&to=10&prec=5';
    assert.deepEqual(await shown(page, 'btnCopyLink', 'stLink'), {
      caption: 'Копировать ссылку',
      status: 'Не удалось скопировать ссылку: ' + link,
      hiddenStatus: false,
    });
    // The box that held the link for the copy is gone.
    assert.equal(await page.evaluate(() => document.querySelectorAll('textarea').length), 1);
  });
});

whatThePagesDid(pages);
