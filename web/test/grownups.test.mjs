// The grown-ups' options in the page's address: "?kiosk=1&mute=1" starts the game silent, with
// the M key giving the sound back, and in a kiosk the back key on the title asks nothing and the
// parents screen's links open no tab, while the game plays as ever.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { centre, holdParentsGate, labelled, live, pause, shotsDir as shots, toPage } from './game.mjs';
import { openPhonePage } from './phone_page.mjs';
import { Finger } from './touch.mjs';

let server;
let browser;
let page;
let finger;
let probe;
let origin;
const tabs = [];

before(async () => {
  ({ server, origin, browser, page, probe } = await openPhonePage());
  browser.context.on('page', (p) => tabs.push(p));
  finger = await Finger.on(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('without the options the game is not muted', async () => {
  await page.goto(`${origin}?mute=0&kiosk=yes`);
  const st = await probe.waitForState('the title', live('title'), 60000);
  assert.equal(st.muted, false);
});

test('?mute=1 starts silent and M gives the sound back', async () => {
  await page.goto(`${origin}?kiosk=1&mute=1`);
  let st = await probe.waitForState('the title', live('title'), 60000);
  assert.equal(st.muted, true);
  await page.keyboard.press('m');
  st = await probe.waitForState('the sound back', (s) => s.muted === false, 5000);
  await page.keyboard.press('m');
  st = await probe.waitForState('silent again', (s) => s.muted === true, 5000);
});

test('?kiosk=1: the back key on the title asks nothing', async () => {
  await page.keyboard.press('Escape');
  await pause(1500);
  const st = await probe.state();
  assert.deepEqual(st.alerts, [], 'no question, whether to leave or to rate');
  assert.equal(st.exited, false);
  assert.equal(st.scene, 'title');
});

test('?kiosk=1: the parents screen shows its credits and its links open no tab', async () => {
  const st = await holdParentsGate(probe, finger, await probe.state());
  const box = await probe.canvasBox();
  const heard = [];
  for (const link of ['rate link', 'illustrator link', 'publisher link', 'website link']) {
    await finger.tap(toPage(st, box, centre(labelled(st, link))));
    await pause(300);
    const now = await probe.state();
    heard.push(...now.sounds);
    assert.deepEqual(now.opened, [], `${link} opened nothing`);
  }
  await pause(1000);
  assert.equal(tabs.length, 0, 'no tab was opened');
  assert.equal(heard.filter((s) => s === 'button.wav').length, 4, `every link clicked as ever (${heard})`);
  for (const credit of ['production credit', 'full credits']) assert.equal(labelled(st, credit).alpha, 1, credit);
  const file = join(shots, 'grownups-kiosk-parents.png');
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
});
