// The check of a student's own answer: "Проверить" (or Enter in the answer box) converts the four
// boxes as they stand, exactly as "Преобразовать" does, and then checks the answer against that
// click. Converting first, every time, is the plain rule: the verdict is always about the task the
// boxes show, and the result box, the details and the verdict never speak of different tasks
// (the same boxes convert to the same result, so with nothing changed nothing else moves). A
// click with a fault shows its error box and no verdict.
//
// Every word of the verdict, the mark and the step come from the engine (boxes/Check.h through
// Page.h); this script only lays them out with textContent and sets data-key for scripts and
// tests. A later conversion makes the verdict stale, so it is taken away.
//
// A classic script, loaded after page.js, which hands over its engine as window.radixconvPage.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const edAnswer = byId('edAnswer');
  const btnCheck = byId('btnCheck');
  const stVerdict = byId('stVerdict');
  const dlgDetails = byId('dlgDetails');
  const page = window.radixconvPage;
  if (!page || !edAnswer || !btnCheck || !stVerdict) return;

  // The wrong digit's place in the hand working, for the details: {part, position}, or null.
  let wrongDigit = null;

  function paragraph(className, text) {
    const element = document.createElement('p');
    element.className = className;
    element.textContent = text;
    return element;
  }

  // The answer as typed, the marked characters in a <mark>; the range is in UTF-16 units, the
  // unit of a JavaScript string's index.
  function markedAnswer(answer, start, end) {
    const line = document.createElement('p');
    line.className = 'verdict-answer';
    if (start >= end || end > answer.length) {
      line.textContent = answer;
      return line;
    }
    line.append(answer.slice(0, start));
    const mark = document.createElement('mark');
    mark.textContent = answer.slice(start, end);
    line.append(mark, answer.slice(end));
    return line;
  }

  function clearVerdict() {
    stVerdict.replaceChildren();
    stVerdict.removeAttribute('data-key');
    stVerdict.classList.remove('right', 'wrong');
    stVerdict.hidden = true;
    wrongDigit = null;
    highlightStep();
  }

  function showVerdict(verdict, answer) {
    const parts = [paragraph('verdict-words', verdict.words)];
    if (answer !== '') parts.push(markedAnswer(answer, verdict.markStart, verdict.markEnd));
    if (verdict.step !== '') {
      // Captioned as the command line captions it.
      const step = paragraph('verdict-step', verdict.step);
      const caption = document.createElement('span');
      caption.className = 'verdict-caption';
      caption.textContent = 'Шаг: ';
      step.prepend(caption);
      parts.push(step);
    }
    if (verdict.note !== '') parts.push(paragraph('verdict-note', verdict.note));
    stVerdict.replaceChildren(...parts);
    stVerdict.dataset.key = verdict.key;
    stVerdict.classList.toggle('right', verdict.right);
    stVerdict.classList.toggle('wrong', !verdict.right);
    stVerdict.hidden = false;
    wrongDigit = verdict.part === '' ? null : { part: verdict.part, position: verdict.position };
    highlightStep();
  }

  // In the details, the row of the hand working that gives the wrong digit: the working's rows
  // carry data-part ("integer" or "fraction") and data-digit (the place of the digit the row
  // gives, counted as the verdict counts it), and the hand working comes first. The details are
  // laid out again on every click and every opening, so the mark is put back whenever their
  // content changes.
  function highlightStep() {
    if (!dlgDetails) return;
    for (const row of dlgDetails.querySelectorAll('.check-step')) {
      row.classList.remove('check-step');
      row.removeAttribute('aria-current');
    }
    if (wrongDigit === null) return;
    const row = dlgDetails.querySelector(
      `[data-part="${wrongDigit.part}"][data-digit="${wrongDigit.position}"]`);
    if (row === null) return;
    row.classList.add('check-step');
    row.setAttribute('aria-current', 'step');
  }
  if (dlgDetails) {
    // Only a change of the details' elements: the highlight's own changes are attributes.
    new MutationObserver(highlightStep).observe(dlgDetails, { childList: true, subtree: true });
  }

  // Another click took the place of the one the verdict speaks of. A check's own click is heard
  // here too, before its verdict is shown: the verdict it replaces goes with it.
  document.addEventListener('radixconv:click', () => {
    if (!stVerdict.hidden) clearVerdict();
  });

  async function check() {
    let engine;
    try {
      engine = await page.engineReady;
    } catch {
      return;  // page.js says why the engine is missing
    }
    const answer = edAnswer.value;
    await page.transform();
    const verdict = engine.check(answer);
    if (verdict.checked) showVerdict(verdict, answer);
    else clearVerdict();
    // For the browser tests only: each check answered.
    performance.mark('radixconv-verdict');
  }

  btnCheck.addEventListener('click', check);
  edAnswer.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    // Enter here checks and does nothing else the page may give Enter elsewhere.
    event.preventDefault();
    event.stopPropagation();
    check();
  });
})();
