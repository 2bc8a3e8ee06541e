// Reading the running game from the page: its state (web/src/page_state.h) and where a point of
// the 480 x 320 content area is on the page.
//
// Scripts run through the DevTools protocol without a user gesture: Playwright's own evaluate
// counts as one, and the page would then believe the player had touched it already.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const buildWeb = resolve(dirname(fileURLToPath(import.meta.url)), '../../build-web');
// The built site the tests serve and where they keep their screenshots; each can be pointed
// elsewhere.
export const siteDir = process.env.WAVELORN_WEB_SITE || join(buildWeb, 'game/site');
export const shotsDir = process.env.WAVELORN_WEB_SHOTS || join(buildWeb, 'shots');

// A state test: the scene is on screen and no change is under way.
export const live = (scene) => (st) => st.scene === scene && !st.busy;
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export class Probe {
  constructor(cdp) {
    this.cdp = cdp;
  }

  static async on(page) {
    return new Probe(await page.context().newCDPSession(page));
  }

  // The value of a script expression (awaited when it is a promise), or null while the page has
  // no script context (during a navigation).
  async value(expression) {
    try {
      const r = await this.cdp.send('Runtime.evaluate', {
        expression,
        returnByValue: true,
        awaitPromise: true,
        userGesture: false,
      });
      if (r.exceptionDetails) return null;
      return r.result.value ?? null;
    } catch {
      return null;
    }
  }

  async state() {
    // The game exists once it has drawn its first frame.
    return this.value(`(typeof Module !== 'undefined' && Module.wavelornPage && Module.wavelornPage.firstFrameMs !== null)
      ? JSON.parse(Module.UTF8ToString(Module._wavelorn_state())) : null`);
  }

  // Polls `expression` until it is truthy; returns its value, or throws after timeoutMs.
  async until(what, expression, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.value(expression);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // Polls the state until `test` holds for it; returns that state, or throws with the last one seen.
  async waitForState(what, test, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      last = await this.state();
      if (last && test(last)) return last;
      if (Date.now() > end) {
        const brief = last && { scene: last.scene, busy: last.busy, t: last.t, settings: last.settings };
        throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(brief)}`);
      }
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // The canvas on the page in CSS pixels, and its drawing buffer's size in pixels.
  async canvasBox() {
    return this.value(`(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixelWidth: c.width, pixelHeight: c.height };
    })()`);
  }
}

// Content units to CSS pixels of the page, through the letterboxed area the game reports.
export function toPage(st, box, p) {
  const a = st.area;
  const cssPerPixel = box.width / box.pixelWidth;
  return { x: box.left + (a.offsetX + p.x * a.scale) * cssPerPixel, y: box.top + (a.offsetY + p.y * a.scale) * cssPerPixel };
}

export const centre = (o) => ({ x: (o.bounds[0] + o.bounds[2]) / 2, y: (o.bounds[1] + o.bounds[3]) / 2 });
export const labelled = (st, label) => st.objects.filter((o) => o.label === label).pop();
export const image = (st, file) => st.objects.filter((o) => o.image === file).pop();

// For the bench and the tests: the game logs each pass's work (web/src/web_loop.cpp) into the
// array it finds on its Module; the page's own script makes Module, so the array is put on it as
// it is made. Given to a context as an init script.
export const FRAME_LOG = `(() => {
  let m;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return m; },
    set(v) { m = v; if (v && !v.wavelornFrameLog) v.wavelornFrameLog = []; },
  });
})();`;

// The parents' button held about three seconds by `finger`, as a child's grown-up would: returns
// the state once the parents' screen is live.
export async function holdParentsGate(probe, finger, st) {
  const gate = toPage(st, await probe.canvasBox(), labelled(st, 'parentsButton'));
  await finger.touch('touchStart', gate);
  await new Promise((r) => setTimeout(r, 3600));
  await finger.touch('touchEnd', gate);
  return probe.waitForState('the parents\' screen', (s) => s.scene === 'credits2' && !s.busy, 20000);
}

// The page's state as a test reads it, keeping every sound it reports (each read reports the
// sounds played since the one before), with a wait for a state to come. `probeOf` gives the probe
// of the page open now.
export class Ear {
  constructor(probeOf, everyMs = 100) {
    this.heard = [];
    this.count = (sound) => this.heard.filter((s) => s === sound).length;
    this.forget = () => {
      this.heard = [];
    };
    this.look = async () => {
      const st = await probeOf().state();
      if (st) this.heard.push(...st.sounds);
      return st;
    };
    this.waitFor = async (what, test, timeoutMs) => {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const st = await this.look();
        if (st && test(st)) return st;
        if (Date.now() > end)
          throw new Error(`timed out waiting for ${what}; focus ${JSON.stringify(st && st.focus)}; heard ${this.heard}`);
        await pause(everyMs);
      }
    };
  }
}
