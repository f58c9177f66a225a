// The page's input as people expect it: Enter in a box converts; a tap on "Преобразовать" before
// the engine is ready is queued and shown as such; "Поменять местами" swaps the bases and takes
// the result as the new numeral; a box takes at most the window's 1 MiB, and a paste, a drop or a
// key that would pass it is refused with the window's message (from the engine); after an error
// the bad character is scrolled into view in its box.
//
// A classic script, after page.js (whose window.radixconvPage it uses).
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const inputBoxes = ['edSrcBase', 'edSrcNum', 'edTrgBase', 'edTrgPrecision'].map(byId);
  const [edSrcBase, edSrcNum, edTrgBase] = inputBoxes;
  const edTrgNum = byId('edTrgNum');
  const btnTransform = byId('btnTransform');
  const btnSwap = byId('btnSwap');
  const dlgError = byId('dlgError');
  const { engineReady, showError } = window.radixconvPage;

  // Enter converts, as a click does (the keyboard's own Enter while composing a letter aside).
  // A held Enter converts once: its repeats would close each error box and open the next.
  for (const box of inputBoxes) {
    box.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.repeat || event.isComposing || event.altKey ||
          event.ctrlKey || event.metaKey || event.shiftKey) {
        return;
      }
      event.preventDefault();
      btnTransform.click();
    });
  }

  // Until the engine is ready the button says it is loading (aria-busy for a screen reader, a
  // style for the eye); a tap in that time changes its words too, and page.js runs the click as
  // soon as the engine is there. This listener comes after page.js's, so its promise callback
  // runs after the queued click has been answered.
  const transformCaption = btnTransform.textContent;
  let engineLoaded = false;
  btnTransform.setAttribute('aria-busy', 'true');
  engineReady.then(() => {
    engineLoaded = true;
  }, () => {}).finally(() => {
    btnTransform.removeAttribute('aria-busy');
    btnTransform.textContent = transformCaption;
  });
  btnTransform.addEventListener('click', () => {
    if (!engineLoaded) btnTransform.textContent = 'Загрузка…';
  });

  // The result box's text, whatever element shows it.
  function resultText() {
    return 'value' in edTrgNum ? edTrgNum.value : edTrgNum.textContent;
  }

  // The bases change places; the result, when there is one, becomes the numeral. The next click
  // converts back.
  // The boxes change as if typed: an 'input' event tells the page (the result is now stale).
  btnSwap.addEventListener('click', () => {
    const result = resultText();
    [edSrcBase.value, edTrgBase.value] = [edTrgBase.value, edSrcBase.value];
    if (result !== '') edSrcNum.value = result;
    for (const box of [edSrcBase, edSrcNum, edTrgBase]) {
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }
    edSrcNum.focus();
  });

  // The limit of a box. Until the engine says it, nothing is refused: the engine's word is the
  // window's.
  let limit = Infinity;
  let refusal = null;
  engineReady.then((engine) => {
    limit = engine.boxMaxUnits();
    refusal = (length) => engine.longTextRefusal(length);
  }, () => {});

  // A text box keeps no line break: the browser drops them from an insertion, so they do not count.
  const length = (text) => text.replace(/[\r\n]/g, '').length;

  // Refuses an insertion of `text` into `box` that would pass the limit: the box keeps its text
  // and the error box says why, as the window's does.
  function refuseIfTooLong(event, box, text) {
    if (refusal === null) return;
    const selected = box.selectionEnd - box.selectionStart;
    const wouldHold = box.value.length - selected + length(text);
    if (wouldHold <= limit) return;
    event.preventDefault();
    showError({ error: refusal(wouldHold), box: '', selectionStart: 0, selectionEnd: 0 });
  }

  for (const box of [...inputBoxes, edTrgNum]) {
    if (!(box instanceof HTMLInputElement)) continue;
    box.addEventListener('paste', (event) => {
      refuseIfTooLong(event, box, event.clipboardData?.getData('text/plain') ?? '');
    });
    box.addEventListener('drop', (event) => {
      refuseIfTooLong(event, box, event.dataTransfer?.getData('text/plain') ?? '');
    });
    box.addEventListener('beforeinput', (event) => {
      // A paste and a drop were weighed by their own events; this is typing and the like.
      if (!event.inputType.startsWith('insert') || event.inputType === 'insertFromPaste' ||
          event.inputType === 'insertFromDrop') {
        return;
      }
      refuseIfTooLong(event, box, event.data ?? event.dataTransfer?.getData('text/plain') ?? '');
    });
  }

  // After an error box, page.js has focused the box at fault and selected the character; a
  // browser does not scroll a long box to a selection set from a script, so the box is scrolled
  // here to show it (page.js's close listener came first). The text before the selection is
  // measured in the box's own font; a very long one, where measuring costs, proportionally.
  const measure = document.createElement('canvas').getContext('2d');
  function scrollToSelection(box) {
    const style = getComputedStyle(box);
    const inner = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    let start;
    let end;
    if (box.selectionStart <= 10000 && measure !== null) {
      measure.font = style.font;
      start = measure.measureText(box.value.slice(0, box.selectionStart)).width;
      end = measure.measureText(box.value.slice(0, box.selectionEnd)).width;
    } else {
      const perUnit = box.scrollWidth / Math.max(1, box.value.length);
      start = box.selectionStart * perUnit;
      end = box.selectionEnd * perUnit;
    }
    if (start >= box.scrollLeft && end <= box.scrollLeft + inner) return;
    // The selection in the middle of the box, or its start at the left where it is wider.
    box.scrollLeft = Math.max(0, Math.min(start, (start + end - inner) / 2));
  }
  dlgError.addEventListener('close', () => {
    const box = document.activeElement;
    if (inputBoxes.includes(box)) scrollToSelection(box);
  });
})();
