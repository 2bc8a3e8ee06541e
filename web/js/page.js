// What the page does around the game: sound starts on the first touch (browsers keep audio
// suspended until then), the game asks for the whole screen on that touch, the loading cover goes
// when the first frame is drawn, and a goodbye cover shows when the game has ended.
Module['wavelornPage'] = {
  firstFrameMs: null,
  // Each scene as it became live (its change over, touches reaching it), with the page's clock:
  // [{scene, at}]. The first (the title) hands the service worker its background work
  // (shell.html).
  scenesLive: [],
  sceneLive: function (scene) {
    var p = Module['wavelornPage'];
    p.scenesLive.push({ scene: scene, at: performance.now() });
    if (p.scenesLive.length === 1) window.dispatchEvent(new Event('wavelorn-first-scene-live'));
  },
  unlockAudio: function () {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  },
  wantsFullscreen: function () {
    var standalone = window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    var touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var off = /[?&]fullscreen=0/.test(location.search);
    return touch && !standalone && !off && !document.fullscreenElement && document.documentElement.requestFullscreen;
  },
  goFullscreen: function () {
    var p = Module['wavelornPage'];
    if (!p.wantsFullscreen()) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  },
  install: function () {
    var p = Module['wavelornPage'];
    // Only these events count as the player's gesture for starting audio or the whole screen.
    ['pointerup', 'touchend', 'keydown', 'click'].forEach(function (name) {
      window.addEventListener(name, function () {
        p.unlockAudio();
        p.goFullscreen();
      }, { passive: true });
    });
  },
  firstFrame: function () {
    var p = Module['wavelornPage'];
    if (p.firstFrameMs !== null) return;
    p.firstFrameMs = performance.now();
    var cover = document.getElementById('loading');
    if (cover) cover.hidden = true;
  },
  ended: function () {
    Module['wavelornHistory'].leave();
    // Opened straight at the game there is nowhere to go back to: say goodbye instead.
    setTimeout(function () {
      var cover = document.getElementById('ended');
      if (cover) cover.hidden = false;
    }, 400);
  }
};
