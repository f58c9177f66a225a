// Installing the page: over http(s) a service worker (sw.js) keeps the page's files, so that
// after one visit the page opens and converts with the server gone, and a phone can add it to
// its home screen (manifest.webmanifest). A page opened from a file needs neither and has no
// origin a service worker could belong to, so there this script does nothing at all.
//
// A classic script, like page.js; it touches nothing of the form.
'use strict';

(function () {
  const served = location.protocol === 'https:' || location.protocol === 'http:';
  if (!served || !('serviceWorker' in navigator)) return;
  // After the page's own work: the worker's first filling of its cache reads every file again,
  // and the first conversion should not wait behind it.
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      // The page works without it, only not offline; a warning, not an error, says why.
      console.warn('Страница не будет работать без сети: ' + error.message);
    });
  });
})();
