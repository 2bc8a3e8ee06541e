// The page hidden (another tab, the lock screen) while a finger holds the title's parents button:
// the game goes away through the same engine call as the window and the replay, so the hold ends
// at once, shown unpressed, and nothing opens however long the finger stays down after the page
// comes back. A hold that is not interrupted opens the parents screen, so the setup can fire.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { Probe, centre, labelled, toPage } from './game.mjs';
import { Finger } from './touch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.WAVELORN_WEB_SITE || join(resolve(here, '../../build-web'), 'game/site');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const live = (scene) => (st) => st.scene === scene && !st.busy;

let server;
let browser;
let page;
let finger;
let probe;

// What the browser reports when the page is hidden or shown again.
const visibility = (hidden) => `(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
  document.dispatchEvent(new Event('visibilitychange'));
  return true;
})()`;

before(async () => {
  server = await serve(site, 0);
  browser = await launchPhone();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  finger = await Finger.on(page);
  probe = await Probe.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await probe.waitForState('the title', live('title'), 60000);
  await pause(500);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('a hold on the parents button ends when the page is hidden, and nothing opens', async () => {
  let st = await probe.state();
  const box = await probe.canvasBox();
  const at = toPage(st, box, centre(labelled(st, 'parentsButton')));
  await finger.touch('touchStart', at);
  st = await probe.waitForState('the button to show pressed', (s) => labelled(s, 'parentsButton').alpha === 0.5, 5000);
  await pause(1000);
  assert.equal(await probe.value(visibility(true)), true);
  st = await probe.waitForState('the game to go away', (s) => s.suspended, 5000);
  assert.equal(labelled(st, 'parentsButton').alpha, 1, 'the hold let go when the page was hidden');
  await pause(500);
  await probe.value(visibility(false));
  await probe.waitForState('the game to come back', (s) => !s.suspended, 5000);
  // Longer than a whole hold, with the finger still down.
  await pause(4500);
  st = await probe.state();
  assert.equal(st.scene, 'title');
  assert.equal(st.incoming, 'main', 'the parents screen was asked for');
  assert.equal(labelled(st, 'parentsButton').alpha, 1);
  await finger.touch('touchEnd', at);
  await pause(500);
  st = await probe.state();
  assert.equal(st.incoming, 'main', 'the finger coming up opened something');

  // The same hold left alone opens the parents screen.
  await finger.touch('touchStart', at);
  st = await probe.waitForState('the parents screen to be asked for', (s) => s.incoming === 'credits2' || s.scene === 'credits2', 10000);
  await finger.touch('touchEnd', at);
});
