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
  // The details are laid out by details.js (loaded after this script); the copy button copies
  // their plain text.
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
    // The words around the result and the error box (result.js).
    document.dispatchEvent(new CustomEvent('radixconv:click', { detail: { shown, engine } }));
    details().update(engine, dlgDetails.open);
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

  // All of the details to the clipboard; where the asynchronous clipboard is not offered (a
  // page served over plain http from another machine), the text is selected and copied. As in
  // the window, the button says "Скопировано" for two seconds.
  let copiedTimer = 0;
  async function copyDetails() {
    const text = details().plainText();
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      const range = document.createRange();
      range.selectNodeContents(edDetails);
      const selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      if (!document.execCommand('copy')) {
        // Said on the page, not only to a screen reader.
        stCopied.classList.remove('visually-hidden');
        stCopied.textContent = 'Не удалось скопировать: текст выделен, нажмите Ctrl+C.';
        return;
      }
    }
    btnCopy.textContent = 'Скопировано';
    stCopied.classList.add('visually-hidden');
    stCopied.textContent = 'Скопировано.';
    clearTimeout(copiedTimer);
    copiedTimer = setTimeout(() => {
      btnCopy.textContent = 'Копировать';
      stCopied.textContent = '';
    }, 2000);
  }

  btnTransform.addEventListener('click', transform);
  btnDetails.addEventListener('click', openDetails);
  btnDetailsClose.addEventListener('click', closeDetails);
  btnCopy.addEventListener('click', copyDetails);

  // For the page's other scripts (input.js, history.js, tasks.js, check.js): the one engine,
  // the error box and the click they may ask for.
  window.radixconvPage = { engineReady, showError, transform };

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
