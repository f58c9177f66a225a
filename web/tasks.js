// The tasks view: an address whose fragment holds `tasks` (#tasks=20&seed=7&kind=mixed) shows,
// in place of the form, a printable sheet of tasks with room for each answer, and the key after
// it (on a page of its own when printed). The engine makes the sheet, its words and its answers,
// from the fragment's texts as they are; nothing here reads a number. A fragment without `tasks`
// belongs to the form, which comes back.
//
// A classic script, loaded after page.js.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const frmMain = byId('frmMain');
  const secTasks = byId('secTasks');
  const stTasksTitle = byId('stTasksTitle');
  const stTasksVariant = byId('stTasksVariant');
  const stTasksError = byId('stTasksError');
  const stTasksRule = byId('stTasksRule');
  const stTasksName = byId('stTasksName');
  const stTasksNameCaption = byId('stTasksNameCaption');
  const lstTasks = byId('lstTasks');
  const secTasksKey = byId('secTasksKey');
  const stTasksKeyTitle = byId('stTasksKeyTitle');
  const lstTasksKey = byId('lstTasksKey');
  const lnkTasks = byId('lnkTasks');
  const btnTasksPrint = byId('btnTasksPrint');
  const formTitle = document.title;
  const { element } = window.radixconvPage;

  // The page's one engine (page.js starts it).
  function engineForTasks() {
    return window.radixconvPage.engineReady;
  }

  // The fragment's parameters when it asks for tasks; null otherwise.
  function tasksRequest() {
    const params = new URLSearchParams(location.hash.replace(/^#/, ''));
    return params.has('tasks') ? params : null;
  }

  // The sheet as the engine made it: each task one line of TAB-separated fields, the box texts,
  // the answer and the task in words.
  function showSheet(sheet) {
    stTasksTitle.textContent = sheet.title;
    stTasksVariant.textContent = sheet.variant;
    stTasksRule.textContent = sheet.rule;
    stTasksNameCaption.textContent = sheet.nameCaption;
    stTasksName.hidden = false;
    stTasksKeyTitle.textContent = sheet.keyTitle;
    stTasksError.hidden = true;
    stTasksError.textContent = '';
    lnkTasks.href = '#' + sheet.fragment;
    const tasks = [];
    const key = [];
    for (const line of sheet.tasks.split('\n')) {
      if (line === '') continue;
      const [srcBase, srcNum, trgBase, trgPrecision, answer, words] = line.split('\t');
      const item = element('li', 'task');
      Object.assign(item.dataset, { srcBase, srcNum, trgBase, trgPrecision });
      item.append(element('span', 'task-text', words), ' ');
      const room = element('span', 'task-room');
      room.append(element('span', 'task-caption', sheet.answerCaption), element('span', 'task-line'));
      item.append(room);
      tasks.push(item);
      key.push(element('li', 'task-answer', answer));
    }
    lstTasks.replaceChildren(...tasks);
    lstTasksKey.replaceChildren(...key);
    lstTasks.hidden = false;
    secTasksKey.hidden = false;
    lnkTasks.hidden = false;
    btnTasksPrint.hidden = false;
    document.title = sheet.title + '. ' + sheet.variant;
  }

  function showError(text) {
    for (const part of [stTasksTitle, stTasksVariant, stTasksRule, stTasksNameCaption,
                        stTasksKeyTitle]) {
      part.textContent = '';
    }
    stTasksName.hidden = true;
    lstTasks.replaceChildren();
    lstTasksKey.replaceChildren();
    lstTasks.hidden = true;
    secTasksKey.hidden = true;
    lnkTasks.hidden = true;
    btnTasksPrint.hidden = true;
    stTasksError.textContent = text;
    stTasksError.hidden = false;
    document.title = formTitle;
  }

  // Counts the fragments shown, so an answer that comes after the next fragment is dropped.
  let shownFragment = 0;

  async function showFragment() {
    const request = tasksRequest();
    const mine = ++shownFragment;
    if (request === null) {
      if (!secTasks.hidden) {
        secTasks.hidden = true;
        frmMain.hidden = false;
        document.title = formTitle;
        performance.mark('radixconv-tasks');
      }
      return;
    }
    frmMain.hidden = true;
    secTasks.hidden = false;
    let radix;
    try {
      radix = await engineForTasks();
    } catch (error) {
      if (mine === shownFragment) {
        showError('Вычислитель не загрузился: ' + error.message + '. Нужен браузер с WebAssembly.');
        performance.mark('radixconv-tasks');
      }
      return;
    }
    if (mine !== shownFragment) return;
    const sheet = radix.tasksSheet(request.get('tasks'), request.get('seed') ?? '',
                                   request.get('kind') ?? '');
    if (sheet.error === '') showSheet(sheet);
    else showError(sheet.error);
    // For the browser tests only: the view shows what the fragment asked for.
    performance.mark('radixconv-tasks');
  }

  btnTasksPrint.addEventListener('click', () => window.print());
  window.addEventListener('hashchange', showFragment);
  showFragment();
})();
