// Links and history: the address fragment holds the four boxes,
//   #from=16&num=1A,8&to=10&prec=5
// (read by URLSearchParams' rules); an address with one fills the boxes and converts, and each
// successful conversion writes its own back. The device remembers the last boxes (restored when
// the address has no fragment) and the last 20 conversions (#lstHistory, newest first, each a
// link that restores its boxes and converts). A fragment with a `tasks` key is the tasks view's:
// it is left alone. Where the storage refuses (a private window, a full quota) the history is
// simply not offered; the links work without it.
//
// A classic script, after page.js (its 'radixconv:click' event and window.radixconvPage); it
// only moves the boxes' texts, the engine does the rest.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const boxes = ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision'].map(byId);
  const btnTransform = byId('btnTransform');
  const btnCopyLink = byId('btnCopyLink');
  const stLink = byId('stLink');
  const secHistory = byId('secHistory');
  const lstHistory = byId('lstHistory');
  const btnClearHistory = byId('btnClearHistory');

  // The fragment's keys, in the boxes' order.
  const keys = ['from', 'num', 'to', 'prec'];
  const kHistoryLength = 20;
  // A link longer than this is no link to share (and a box may hold a megabyte): such a
  // conversion leaves the address without a fragment and the history as it was.
  const kLinkMaxLength = 8192;
  const kLastKey = 'radixconv.last';
  const kHistoryKey = 'radixconv.history';

  // The fragment of four texts. URLSearchParams would write the comma as %2C; it is kept as it
  // is, which reads the same.
  function fragmentOf(texts) {
    return keys.map((key, i) => key + '=' + encodeURIComponent(texts[i]).replace(/%2C/g, ','))
      .join('&');
  }

  // The four texts of a fragment, or null where it holds none of the keys (or is the tasks view's).
  function textsOf(fragment) {
    const params = new URLSearchParams(fragment.replace(/^#/, ''));
    if (params.has('tasks') || !keys.some((key) => params.has(key))) return null;
    return keys.map((key) => params.get(key) ?? '');
  }

  const isTasksView = () => new URLSearchParams(location.hash.replace(/^#/, '')).has('tasks');

  // The boxes take the texts as if typed: an 'input' event tells the page they changed.
  function fill(texts) {
    boxes.forEach((box, i) => {
      box.value = texts[i];
      box.dispatchEvent(new Event('input', { bubbles: true }));
    });
  }

  // The device's storage, or null where it is not offered or refuses a write.
  const storage = (() => {
    try {
      const store = window.localStorage;
      store.setItem('radixconv.probe', '1');
      store.removeItem('radixconv.probe');
      return store;
    } catch {
      return null;
    }
  })();

  function load(key) {
    if (storage === null) return null;
    try {
      return JSON.parse(storage.getItem(key));
    } catch {
      return null;
    }
  }

  function save(key, value) {
    if (storage === null) return;
    try {
      storage.setItem(key, JSON.stringify(value));
    } catch {
      // Full or refused: this one is not kept, the page goes on.
    }
  }

  const isTexts = (value) => Array.isArray(value) && value.length === 4 &&
    value.every((text) => typeof text === 'string');

  function historyEntries() {
    const entries = load(kHistoryKey);
    return Array.isArray(entries)
      ? entries.filter((entry) => isTexts(entry?.boxes) && typeof entry.result === 'string')
      : [];
  }

  // A long numeral is cut in the list; its link keeps it whole.
  const shorten = (text) => (text.length > 40 ? text.slice(0, 39) + '…' : text);

  function showHistory() {
    const entries = historyEntries();
    lstHistory.replaceChildren(...entries.map(({ boxes: texts, result }) => {
      const link = document.createElement('a');
      link.href = '#' + fragmentOf(texts);
      link.textContent = `${shorten(texts[1])} (${texts[0]}) → ${shorten(result)} (${texts[2]})`;
      link.addEventListener('click', (event) => {
        event.preventDefault();
        fill(texts);
        btnTransform.click();
      });
      const item = document.createElement('li');
      item.append(link);
      return item;
    }));
    secHistory.hidden = storage === null || entries.length === 0;
  }

  // page.js announces each click; a conversion is remembered and linked, a failure is not.
  document.addEventListener('radixconv:click', (event) => {
    const { shown } = event.detail;
    if (!shown.converted) return;
    const texts = boxes.map((box) => box.value);
    const result = shown.result;
    save(kLastKey, texts);
    const fragment = fragmentOf(texts);
    const fits = fragment.length <= kLinkMaxLength;
    if (!isTasksView()) {
      try {
        history.replaceState(history.state, '',
          fits ? '#' + fragment : location.pathname + location.search);
      } catch {
        // An address the browser refuses stays as it was.
      }
    }
    if (!fits || storage === null) return;
    const same = (entry) => entry.boxes.every((text, i) => text === texts[i]);
    const entries = [{ boxes: texts, result }, ...historyEntries().filter((e) => !same(e))];
    save(kHistoryKey, entries.slice(0, kHistoryLength));
    showHistory();
  });

  btnClearHistory.addEventListener('click', () => {
    if (storage !== null) {
      try {
        storage.removeItem(kHistoryKey);
      } catch {
        // Nothing to do: the list is emptied on the page all the same.
      }
    }
    showHistory();
    btnTransform.focus();
  });

  // The link to the boxes as they are now; on the clipboard, or (where the page may not write
  // it) selected in a hidden box of its own and copied (page.js's copy buttons). Where neither
  // works, the link is shown for the reader to copy.
  const copyLink = window.radixconvPage.copyButton(btnCopyLink, {
    status: stLink,
    copied: 'Ссылка скопирована.',
    failed: (link) => 'Не удалось скопировать ссылку: ' + link,
  });
  btnCopyLink.addEventListener('click', () => {
    copyLink(location.href.replace(/#.*$/, '') + '#' + fragmentOf(boxes.map((b) => b.value)));
  });

  // An address with the boxes converts them; one typed in later or followed from elsewhere too.
  function openFragment() {
    const texts = textsOf(location.hash);
    if (texts === null) return false;
    fill(texts);
    btnTransform.click();
    return true;
  }
  window.addEventListener('hashchange', openFragment);

  showHistory();
  if (!openFragment() && location.hash === '') {
    const last = load(kLastKey);
    if (isTexts(last)) fill(last);
  }
})();
