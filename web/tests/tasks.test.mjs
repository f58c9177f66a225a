// The tasks view in a real browser: an address with #tasks=20&seed=7&kind=mixed shows a sheet of
// tasks in place of the form, the same tasks the command line gives for that seed, with room to
// write, the key on a page of its own when printed, a link that gives the sheet again and a way
// back to the form.
//
//   node --test web/tests/tasks.test.mjs        (after scripts/web.sh --build-only)
//   RADIXCONV_CLI=build/cli/radixconv-cli       the native command line, asked when it exists
//   RADIXCONV_SCREENSHOTS=<folder>              where tasks-sheet.png and tasks-key.png go
//                                               (default: a temporary folder, printed)
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import {
  fileUrl, onlyIn, openTasks, repository, tasksScreenshots, usePages,
} from './browser.mjs';

const printMedia = onlyIn('chromium', 'print media is emulated over Chromium\'s protocol');

const cli = resolve(process.env.RADIXCONV_CLI ?? join(repository, 'build', 'cli', 'radixconv-cli'));
// The command line's pinned answer to --tasks 20 --seed 7 --answers (mixed is its default kind).
const pinned = readFileSync(join(repository, 'tests', 'cli', 'tasks-seed-7.tsv'), 'utf8');

const pages = usePages();

async function open(fragment, url = pages.server.url, viewport) {
  return pages.keep(await openTasks(pages.browser, url, fragment, viewport));
}

// What the view shows: whether the form or the sheet is visible, the sheet's words, and its
// tasks as the command line's lines (four box texts and the answer, TAB-separated).
function sheetOf(page) {
  return page.evaluate(() => {
    const visible = (id) => {
      const element = document.getElementById(id);
      return !element.hidden && element.getClientRects().length > 0;
    };
    const text = (id) => document.getElementById(id).textContent;
    const tasks = [...document.querySelectorAll('#lstTasks > li')];
    const answers = [...document.querySelectorAll('#lstTasksKey > li')].map((li) => li.textContent);
    return {
      form: visible('frmMain'),
      sheet: visible('secTasks'),
      title: text('stTasksTitle'),
      variant: text('stTasksVariant'),
      error: visible('stTasksError') ? text('stTasksError') : '',
      keyTitle: text('stTasksKeyTitle'),
      name: visible('stTasksName') ? text('stTasksName') : '',
      link: document.getElementById('lnkTasks').getAttribute('href'),
      words: tasks.map((li) => li.querySelector('.task-text').textContent),
      rooms: tasks.map((li) => li.querySelector('.task-caption').textContent +
        (li.querySelector('.task-line').getBoundingClientRect().width > 100 ? ' ____' : '')),
      lines: tasks.map((li, i) => [li.dataset.srcBase, li.dataset.srcNum, li.dataset.trgBase,
        li.dataset.trgPrecision, answers[i]].join('\t') + '\n').join(''),
      answers,
      pageTitle: document.title,
    };
  });
}

describe('the tasks view', () => {
  for (const [where, url] of [['http', () => pages.server.url], ['file', () => fileUrl]]) {
    test(`#tasks=20&seed=7&kind=mixed lists the command line's 20 tasks and their key (${where})`, async () => {
      const page = await open('tasks=20&seed=7&kind=mixed', url());
      const shown = await sheetOf(page);
      assert.equal(shown.form, false);
      assert.equal(shown.sheet, true);
      assert.equal(shown.error, '');
      assert.equal(shown.title, 'Перевод чисел из одной системы счисления в другую');
      assert.equal(shown.variant, 'Вариант 7 (разные задания)');
      assert.equal(shown.keyTitle, 'Ответы. Вариант 7');
      assert.equal(shown.name, 'Фамилия, имя, класс:');
      assert.equal(shown.answers.length, 20);
      assert.equal(shown.lines, pinned);
      // The first line of the pinned set, in words, with room for the answer.
      assert.equal(shown.words[0], '1021,64₈ → в систему с основанием 2, точность 4');
      assert.deepEqual(new Set(shown.rooms), new Set(['Ответ: ____']));
      assert.equal(shown.link, '#tasks=20&seed=7&kind=mixed');
      assert.equal(shown.pageTitle, 'Перевод чисел из одной системы счисления в другую. Вариант 7 (разные задания)');
    });
  }

  test('the same tasks as the native command line gives now', { skip: !existsSync(cli) && `no ${cli}` }, async () => {
    const run = spawnSync(cli, ['--tasks', '20', '--seed', '7', '--kind', 'mixed', '--answers'], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const page = await open('tasks=20&seed=7&kind=mixed');
    assert.equal((await sheetOf(page)).lines, run.stdout);
  });

  test('a fragment with only tasks takes the default seed and kind, and its link says them', async () => {
    const page = await open('tasks=3');
    const shown = await sheetOf(page);
    assert.equal(shown.variant, 'Вариант 1 (разные задания)');
    assert.equal(shown.link, '#tasks=3&seed=1&kind=mixed');
    const run = existsSync(cli) && spawnSync(cli, ['--tasks', '3', '--answers'], { encoding: 'utf8' });
    if (run) assert.equal(shown.lines, run.stdout);
    assert.equal(shown.answers.length, 3);
  });

  test('the link gives the same sheet again, and the way back shows the form', async () => {
    const page = await open('seed=7&tasks=20&kind=mixed');
    const first = await sheetOf(page);
    assert.equal(first.lines, pinned);
    const marks = () => page.evaluate(() => performance.getEntriesByName('radixconv-tasks').length);
    let before = await marks();
    await page.click('#lnkTasks');
    await page.waitForFunction((count) => performance.getEntriesByName('radixconv-tasks').length > count, {}, before);
    assert.equal(await page.evaluate(() => location.hash), '#tasks=20&seed=7&kind=mixed');
    assert.equal((await sheetOf(page)).lines, pinned);

    before = await marks();
    await page.click('#lnkTasksBack');
    await page.waitForFunction((count) => performance.getEntriesByName('radixconv-tasks').length > count, {}, before);
    const back = await sheetOf(page);
    assert.equal(back.form, true);
    assert.equal(back.sheet, false);
    assert.equal(back.pageTitle, 'Преобразование представления чисел');

    // Forward again by the browser's own history: the sheet comes back.
    before = await marks();
    await page.goBack();
    await page.waitForFunction((count) => performance.getEntriesByName('radixconv-tasks').length > count, {}, before);
    assert.equal((await sheetOf(page)).sheet, true);
  });

  test('each kind gives its own sheet', async () => {
    const page = await open('tasks=5&seed=3&kind=groups');
    const shown = await sheetOf(page);
    assert.equal(shown.variant, 'Вариант 3 (основания 2, 8 и 16)');
    for (const line of shown.lines.trimEnd().split('\n')) {
      const [srcBase, , trgBase] = line.split('\t');
      assert.ok(['2\t8', '2\t16', '8\t2', '16\t2'].includes(`${srcBase}\t${trgBase}`), line);
    }
  });

  const wrong = [
    ['tasks=0', 'Число заданий должно быть от 1 до 10000, а задано «0».'],
    ['tasks=10001&seed=1', 'Число заданий должно быть от 1 до 10000, а задано «10001».'],
    ['tasks=5&seed=-1', 'Номер варианта должен быть целым от 0 до 18446744073709551615, а задано «-1».'],
    ['tasks=5&kind=all', 'Вид заданий должен быть integer, fraction, periodic, groups или mixed, а задано «all».'],
    // A text quoted from the address is shown as text, never as markup.
    ['tasks=%3Cb%3Ex', 'Число заданий должно быть от 1 до 10000, а задано «<b>x».'],
  ];
  for (const [fragment, error] of wrong) {
    test(`#${fragment} says what is wrong`, async () => {
      const page = await open(fragment);
      const shown = await sheetOf(page);
      assert.equal(shown.sheet, true);
      assert.equal(shown.error, error);
      assert.equal(shown.answers.length, 0);
      assert.equal(shown.name, '');
      assert.equal(await page.$$eval('#lstTasks b, #stTasksError b', (found) => found.length), 0);
    });
  }

  test('printed: no links or buttons, room to write, the key on a page of its own', { skip: printMedia }, async () => {
    const page = await open('tasks=20&seed=7&kind=mixed');
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => ({
      links: getComputedStyle(document.querySelector('.tasks-links')).display,
      keyBreak: getComputedStyle(document.getElementById('secTasksKey')).breakBefore,
      line: getComputedStyle(document.querySelector('.task-line')).borderBottomStyle,
    }));
    assert.deepEqual(printed, { links: 'none', keyBreak: 'page', line: 'solid' });
  });

  test('the sheet and the key page as pictures', { skip: printMedia }, async () => {
    const folder = resolve(process.env.RADIXCONV_SCREENSHOTS ?? mkdtempSync(join(tmpdir(), 'radixconv-tasks-')));
    mkdirSync(folder, { recursive: true });
    const pictures = await tasksScreenshots(pages.browser, pages.server.url, folder);
    for (const picture of pictures) assert.ok(existsSync(picture), picture);
    console.log(`pictures: ${pictures.join(' ')}`);
  });

  test('no request outside the page and no error on any page opened', () => {
    for (const record of pages.opened) {
      assert.deepEqual(record.outside, []);
      assert.deepEqual(record.errors, []);
    }
  });
});
