// What the phone bench (bench.mjs) and its trace (trace.mjs) share: the link they shape, the puzzle
// they play and how, what the page watches from its start, and the wait for a scene to go live.
import { serve } from '../serve.mjs';
import { launchPhone } from '../test/chromium.mjs';
import { FRAME_LOG, image, Probe, toPage } from '../test/game.mjs';
import { Finger } from '../test/touch.mjs';

// The phone composites on its GPU, so the bench has Chromium composite in its GPU process unless
// told otherwise (WAVELORN_CHROMIUM_GPU=0): in software, Chromium would read the WebGL canvas back
// to the page's main thread every frame, as no phone's browser does (web/test/chromium.mjs).
process.env.WAVELORN_CHROMIUM_GPU ??= '1';

// One shared 1.6 Mbit/s link, 150 ms added to each response.
export const LINK = { bytesPerSecond: 1.6e6 / 8, latencyMs: 150 };

// Puzzle 1: three pieces and the centres of their snap windows.
export const PUZZLE = { thumbnail: 'thumb1', scene: 'puzzle1', pieces: [['1piece1.png', 268, 84], ['1piece2.png', 207, 170], ['1piece3.png', 331, 222]] };

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Before any script of the page: the first picture (an image shown over at least a third of the
// screen, by Element Timing) and the time of every frame the game draws (each first clear of the
// WebGL canvas in a task).
export const WATCH = `(() => {
  const b = window.__bench = { picture: null, frames: [], released: null };
  // When the page saw the last finger lift: the tap's own length is the finger's, not the game's.
  addEventListener('touchend', () => { b.released = performance.now(); }, { capture: true, passive: true });
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        const r = e.intersectionRect;
        const t = e.renderTime || e.loadTime;
        if (r && r.width * r.height >= (innerWidth * innerHeight) / 3 && (b.picture === null || t < b.picture)) b.picture = t;
      }
    }).observe({ type: 'element', buffered: true });
  } catch (e) {}
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!C) continue;
    const clear = C.prototype.clear;
    C.prototype.clear = function (mask) {
      const now = performance.now();
      if (!b.frames.length || now - b.frames[b.frames.length - 1] > 4) b.frames.push(now);
      return clear.call(this, mask);
    };
  }
})();`;

// When the page reported `scene` live (after `after`), or null when it did not within timeoutMs.
export async function untilScene(probe, scene, timeoutMs, after = 0) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const at = await probe.value(`(() => {
      const p = window.Module && Module.wavelornPage;
      const hit = p && p.scenesLive && p.scenesLive.filter((s) => s.scene === ${JSON.stringify(scene)} && s.at > ${after}).pop();
      return hit ? hit.at : null;
    })()`);
    if (at !== null) return at;
    await pause(250);
  }
  return null;
}

// Puts the puzzle's pieces in their places by finger, one drag a piece, and lets its finale play.
export async function playPuzzle(probe, finger) {
  for (const [file, x, y] of PUZZLE.pieces) {
    const st = await probe.state();
    const box = await probe.canvasBox();
    await finger.drag(toPage(st, box, image(st, file)), toPage(st, box, { x, y }), 10, 40);
    await pause(800);
  }
  await pause(4000);
}

// The site served on the shaped link to a new phone profile that watches the page from its start
// and keeps the game's frame log, with the CPU slowed 4x: what the trace and the profile play on.
export async function openThrottledPhone(siteDir) {
  const server = await serve(siteDir, 0, { link: LINK });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchPhone();
  const { context } = browser;
  await context.addInitScript(WATCH);
  await context.addInitScript(FRAME_LOG);
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return { server, url, browser, page, cdp, probe: new Probe(cdp), finger: new Finger(cdp) };
}
