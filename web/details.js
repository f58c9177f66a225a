// The details of the last click laid out as the engine hands them over (Module.detailsJson():
// sections of paragraphs, preformatted lines and tables; boxes/Details.h describes the form).
// Nothing here reads a number: every word and every cell is the engine's, put in with
// textContent. A table sits in a box of its own that scrolls sideways when it is wider than the
// screen, so the page never does. Each row of the hand working carries the digit it gives
// (data-part="integer|fraction", data-digit="<place>") for anything that wants to point at it.
//
// Each click is heard of through page.js's 'radixconv:click' event (the details are laid out
// again when they are open); page.js calls window.radixconvDetails.update(engine, true) when the
// details open, and plainText() for the copy button (the engine's plain text, as the window's).
//
// A classic script, not a module (Chromium refuses module scripts on a file:// page), loaded
// after page.js.
'use strict';

(function () {
  const dlgDetails = document.getElementById('dlgDetails');
  const edDetails = document.getElementById('edDetails');
  const { element } = window.radixconvPage;

  let engine = null;  // the engine once a click or the details asked for it
  let plain = '';     // the plain text of what is shown
  let tableCount = 0;  // for the captions' ids

  function tableOf(block) {
    const figure = element('div', 'details-table');
    const captionId = `dtCaption${++tableCount}`;
    const caption = element('p', 'table-caption', block.caption);
    caption.id = captionId;
    figure.append(caption);

    // The scroll box can take the focus, so a keyboard can scroll it too.
    const scroller = element('div', 'table-scroll');
    scroller.tabIndex = 0;
    scroller.setAttribute('role', 'region');
    scroller.setAttribute('aria-labelledby', captionId);
    const table = element('table');
    table.setAttribute('aria-labelledby', captionId);
    const head = element('thead');
    const headRow = element('tr');
    for (const column of block.columns) {
      const th = element('th', '', column);
      th.scope = 'col';
      headRow.append(th);
    }
    head.append(headRow);
    const body = element('tbody');
    for (const row of block.rows) {
      const tr = element('tr', row.mark ? `mark-${row.mark}` : '');
      if (row.part) {
        tr.dataset.part = row.part;
        tr.dataset.digit = String(row.digit);
      }
      for (const cell of row.cells) tr.append(element('td', '', cell));
      body.append(tr);
    }
    table.append(head, body);
    scroller.append(table);
    figure.append(scroller);
    if (block.note) figure.append(element('p', 'table-note', block.note));
    return figure;
  }

  function blockOf(block) {
    switch (block.kind) {
      case 'p':
        return element('p', '', block.text);
      case 'pre':
        return element('pre', '', block.text);
      case 'table':
        return tableOf(block);
      default:
        return element('p', '', '');
    }
  }

  function render(details) {
    tableCount = 0;
    const sections = details.sections.map((section) => {
      let part;
      if (section.fold === 'none') {
        part = element('section', 'details-part');
        if (section.heading) part.append(element('h3', '', section.heading));
      } else {
        part = element('details', 'details-part');
        part.open = section.fold === 'open';
        part.append(element('summary', '', section.heading));
      }
      for (const block of section.blocks) part.append(blockOf(block));
      return part;
    });
    edDetails.replaceChildren(...sections);
  }

  function show() {
    plain = engine.detailsText();
    render(JSON.parse(engine.detailsJson()));
  }

  // What the print adds for the time it prints: the details shown where they were closed, and
  // every folded part opened, so the sheet holds the whole working.
  let printed = null;
  window.addEventListener('beforeprint', () => {
    if (engine === null) return;
    printed = { closedDialog: !dlgDetails.open, folded: [] };
    if (printed.closedDialog) {
      show();
      dlgDetails.dataset.print = '';
    }
    for (const part of edDetails.querySelectorAll('details:not([open])')) {
      part.open = true;
      printed.folded.push(part);
    }
  });
  window.addEventListener('afterprint', () => {
    if (printed === null) return;
    for (const part of printed.folded) part.open = false;
    if (printed.closedDialog) delete dlgDetails.dataset.print;
    printed = null;
  });

  // After a click, and when the details open: the engine is kept for printing; the details are
  // laid out again only when they are shown.
  function update(clickEngine, shown) {
    engine = clickEngine;
    if (shown) show();
  }

  document.addEventListener('radixconv:click', (event) => {
    update(event.detail.engine, dlgDetails.open);
  });

  window.radixconvDetails = {
    update,
    plainText() {
      return plain;
    },
  };
})();
