// Touches as a phone's screen sends them, through the browser's own input pipeline (DevTools
// protocol touch events, in CSS pixels of the page).
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export class Finger {
  constructor(cdp) {
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(await page.context().newCDPSession(page));
  }

  async touch(type, p) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(p) {
    await this.touch('touchStart', p);
    await pause(60);
    await this.touch('touchEnd', p);
  }

  // Presses at `from`, moves to `to` in even steps about a frame apart, and lets go there.
  async drag(from, to, steps = 12, stepMs = 30) {
    await this.touch('touchStart', from);
    await pause(stepMs);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await pause(stepMs);
    }
    await pause(stepMs);
    await this.touch('touchEnd', to);
  }
}
