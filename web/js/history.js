// The browser's back navigation is the game's back key. The page keeps one history entry of its
// own ("game") above the one it was opened at ("home"); going back from it is caught and sent to
// the game as the back key. Leaving (the game asked to end) steps past both entries.
//
// Browsers skip, when going back, entries that were pushed without the player touching the page,
// so the "game" entry is pushed only from a touch or a key: at the first one, and again at the next
// one after each back.
Module['wavelornHistory'] = {
  leaving: false,
  backs: 0,
  onGame: function () {
    var st = history.state;
    return !!st && st['wavelorn'] === 'game';
  },
  arm: function () {
    var h = Module['wavelornHistory'];
    if (!h.leaving && !h.onGame()) history.pushState({ 'wavelorn': 'game' }, '');
  },
  install: function () {
    var h = Module['wavelornHistory'];
    if (!h.onGame()) history.replaceState({ 'wavelorn': 'home' }, '');
    window.addEventListener('popstate', function () {
      if (h.leaving || h.onGame()) return;
      h.backs++;
      Module['_wavelorn_back_key']();
    });
    window.addEventListener('pointerup', h.arm, { passive: true });
    window.addEventListener('keyup', h.arm, { passive: true });
  },
  leave: function () {
    var h = Module['wavelornHistory'];
    h.leaving = true;
    history.go(h.onGame() ? -2 : -1);
  }
};
