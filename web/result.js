// The words around the result: the error box's help under the program's message, the result box
// that shows every digit and grows with them, its copy button, its status line, and the result
// shown as stale once a box changes after the conversion or a conversion fails. Every word comes
// from the engine (the click's help, hints and status, and staleText()); this only places them.
//
// A classic script, loaded after page.js: page.js announces each click with a 'radixconv:click'
// event on the document, carrying what the click shows and the engine, and lends its copy
// buttons' behaviour (window.radixconvPage.copyButton).
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const edTrgNum = byId('edTrgNum');
  const stResult = byId('stResult');
  const btnCopyResult = byId('btnCopyResult');
  const dlgErrorHelp = byId('dlgErrorHelp');
  const boxes = ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision'].map(byId);

  // The engine, once a click has brought it: staleText() needs it.
  let engine = null;

  // The result box as tall as its digits: a textarea does not grow by itself in every browser.
  function fitResult() {
    edTrgNum.style.height = 'auto';
    edTrgNum.style.height = `${edTrgNum.scrollHeight + (edTrgNum.offsetHeight - edTrgNum.clientHeight)}px`;
  }

  function setStale(stale) {
    if (stale) {
      edTrgNum.dataset.stale = 'true';
    } else {
      delete edTrgNum.dataset.stale;
    }
    stResult.dataset.stale = stale ? 'true' : 'false';
  }

  function showHelp(shown) {
    dlgErrorHelp.replaceChildren();
    const lines = [shown.help, ...shown.hints.split('\n')].filter((line) => line !== '');
    for (const line of lines) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      dlgErrorHelp.append(paragraph);
    }
    dlgErrorHelp.hidden = lines.length === 0;
  }

  document.addEventListener('radixconv:click', (event) => {
    const { shown } = event.detail;
    engine = event.detail.engine;
    stResult.textContent = shown.status;
    stResult.dataset.kind = shown.statusKind;
    if (shown.converted) {
      setStale(false);
      fitResult();
    } else {
      showHelp(shown);
      setStale(shown.stale);
    }
  });

  // A box changed after the conversion: the result belongs to the boxes as they were.
  function boxChanged() {
    if (engine === null || edTrgNum.value === '' || edTrgNum.dataset.stale === 'true') return;
    setStale(true);
    stResult.textContent = engine.staleText();
    stResult.dataset.kind = 'stale';
  }
  for (const box of boxes) {
    box.addEventListener('input', boxChanged);
    box.addEventListener('change', boxChanged);
  }

  // The result to the clipboard; where the asynchronous clipboard is not offered, the result is
  // selected and copied (page.js's copy buttons). The button says "Скопировано" for two seconds,
  // or, where nothing could be copied, what to do.
  const copyResult = window.radixconvPage.copyButton(btnCopyResult, {
    failed: () => 'Выделено: нажмите Ctrl+C',
  });
  btnCopyResult.addEventListener('click', () => copyResult(edTrgNum.value, edTrgNum));

  window.addEventListener('resize', fitResult);
  fitResult();
})();
