// The page's behaviour: it moves texts between the elements and the engine (radixconv.js, the
// click level compiled to WebAssembly) and opens and closes the dialogs. Every result, message,
// selection and detail comes from the engine; nothing here converts or reads a number.
//
// A classic script, not a module: Chromium refuses module scripts on a file:// page.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const edSrcBase = byId('edSrcBase');
  const edSrcNum = byId('edSrcNum');
  const edTrgBase = byId('edTrgBase');
  const edTrgPrecision = byId('edTrgPrecision');
  const btnTransform = byId('btnTransform');
  const edTrgNum = byId('edTrgNum');
  const btnDetails = byId('btnDetails');
  const dlgDetails = byId('dlgDetails');
  const edDetails = byId('edDetails');
  const btnCopy = byId('btnCopy');
  const btnDetailsClose = byId('btnDetailsClose');
  const stCopied = byId('stCopied');
  const dlgError = byId('dlgError');
  const dlgErrorText = byId('dlgErrorText');
  const btnErrorOk = byId('btnErrorOk');
  const stAnnounce = byId('stAnnounce');
  const stEngine = byId('stEngine');
  // The details are laid out by details.js (loaded after this script): here when they open; the
  // copy button copies their plain text.
  const details = () => window.radixconvDetails;

  // The engine starts loading at once; a click waits for it if it comes first. Its script is
  // added here rather than deferred in the page, where it would hold back every deferred script
  // (and so the button's handler) until it had arrived.
  const engineReady = new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'radixconv.js';
    script.addEventListener('load', resolve);
    script.addEventListener('error', () => reject(new Error('radixconv.js не загрузился')));
    document.head.append(script);
  }).then(() => createRadixconv());
  engineReady.then(
    () => performance.mark('radixconv-engine-ready'),
    (error) => {
      stEngine.textContent = 'Вычислитель не загрузился: ' + error.message +
        '. Нужен браузер с WebAssembly.';
      stEngine.hidden = false;
    });

  // Where the error box sends the focus once it closes: the box at fault with the selection the
  // engine gave, or, where no box is at fault, the element that had the focus.
  let afterError = null;

  async function transform() {
    let engine;
    try {
      engine = await engineReady;
    } catch {
      return;  // stEngine says why
    }
    performance.mark('radixconv-click');
    const shown = engine.click(edSrcBase.value, edSrcNum.value, edTrgBase.value,
                               edTrgPrecision.value);
    if (shown.converted) {
      // The result box changes only on success.
      edTrgNum.value = shown.result;
      stAnnounce.textContent = '';
      stAnnounce.textContent = 'Результирующее число: ' + shown.result;
    } else {
      showError(shown);
    }
    // The one announcement of a click, for every script that follows it: the words around the
    // result and the error box (result.js), the details (details.js), the link and the history
    // (history.js), the verdict (check.js).
    document.dispatchEvent(new CustomEvent('radixconv:click', { detail: { shown, engine } }));
    // For the tests and the benchmark only: each click answered, and how long it took.
    performance.mark('radixconv-result');
    performance.measure('radixconv-click', 'radixconv-click', 'radixconv-result');
  }

  function showError(shown) {
    afterError = shown.box === ''
      ? null
      : { box: byId(shown.box), start: shown.selectionStart, end: shown.selectionEnd };
    dlgErrorText.textContent = shown.error;
    dlgError.showModal();
    btnErrorOk.focus();
  }

  dlgError.addEventListener('close', () => {
    if (afterError === null) return;
    const { box, start, end } = afterError;
    afterError = null;
    box.focus();
    box.setSelectionRange(start, end);
  });
  btnErrorOk.addEventListener('click', () => dlgError.close());

  async function openDetails() {
    let engine;
    try {
      engine = await engineReady;
    } catch {
      return;
    }
    details().update(engine, true);
    stCopied.textContent = '';
    if (!dlgDetails.open) dlgDetails.show();
    btnDetails.setAttribute('aria-expanded', 'true');
    edDetails.focus();
  }

  function closeDetails() {
    dlgDetails.close();
  }

  dlgDetails.addEventListener('close', () => {
    btnDetails.setAttribute('aria-expanded', 'false');
    btnDetails.focus();
  });
  dlgDetails.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      closeDetails();
    }
  });

  // A copy button: copyButton(button, words) gives copy(text, shown), which puts the text on the
  // clipboard. Where the asynchronous clipboard is not offered (a page served over plain http
  // from another machine), the text is selected where the page shows it, `shown` (a text box or
  // any element), or with none in a hidden box of its own, and the browser copies the selection.
  // As in the window, the button then says "Скопировано" for two seconds, and words.status
  // (where given) says words.copied to a screen reader. When nothing could be copied,
  // words.failed(text) is said on the page: in words.status, or else on the button itself.
  function copyButton(button, { status = null, copied = '', failed }) {
    const caption = button.textContent;
    let timer = 0;
    return async (text, shown = null) => {
      let done = true;
      try {
        await navigator.clipboard.writeText(text);
      } catch {
        done = copySelected(text, shown);
      }
      clearTimeout(timer);
      if (!done) {
        if (status === null) {
          button.textContent = failed(text);
        } else {
          button.textContent = caption;
          // Said on the page, not only to a screen reader.
          status.classList.remove('visually-hidden');
          status.textContent = failed(text);
        }
        return;
      }
      button.textContent = 'Скопировано';
      if (status !== null) {
        status.classList.add('visually-hidden');
        status.textContent = copied;
      }
      timer = setTimeout(() => {
        button.textContent = caption;
        if (status !== null) status.textContent = '';
      }, 2000);
    };
  }

  // The text selected and copied by the browser: true when it says it copied. A text box gets
  // the focus and its whole text selected; any other element its contents; with no element, a
  // hidden read-only box holds the text for that time.
  function copySelected(text, shown) {
    let spare = null;
    if (shown === null) {
      spare = document.createElement('textarea');
      spare.value = text;
      spare.setAttribute('readonly', '');
      spare.className = 'visually-hidden';
      document.body.append(spare);
      spare.select();
    } else if (shown instanceof HTMLTextAreaElement || shown instanceof HTMLInputElement) {
      shown.focus();
      shown.select();
    } else {
      const range = document.createRange();
      range.selectNodeContents(shown);
      const selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
    }
    try {
      return document.execCommand('copy');
    } catch {
      return false;
    } finally {
      spare?.remove();
    }
  }

  // All of the details: their plain text to the clipboard, or the details as shown selected.
  const copyDetails = copyButton(btnCopy, {
    status: stCopied,
    copied: 'Скопировано.',
    failed: () => 'Не удалось скопировать: текст выделен, нажмите Ctrl+C.',
  });

  btnTransform.addEventListener('click', transform);
  btnDetails.addEventListener('click', openDetails);
  btnDetailsClose.addEventListener('click', closeDetails);
  btnCopy.addEventListener('click', () => copyDetails(details().plainText(), edDetails));

  // An element made for the engine's words: its tag, its class (none when empty) and its text,
  // put in as text and never read as markup.
  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // For the page's other scripts (result.js, tasks.js, details.js, input.js, history.js,
  // check.js): the one engine, the error box, the click they may ask for, the copy buttons'
  // behaviour and the elements they lay out. A click itself they hear of through the
  // 'radixconv:click' event above.
  window.radixconvPage = { engineReady, showError, transform, copyButton, element };

  document.addEventListener('keydown', (event) => {
    // Ctrl+D opens the details, as in the window (and not the browser's bookmark). By the key's
    // place, so that it works with a Russian layout too.
    if (event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey &&
        event.code === 'KeyD') {
      event.preventDefault();
      if (!dlgError.open) openDetails();
    }
  });
})();
