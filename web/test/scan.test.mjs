// One-switch play in the page: with "?scan=MS" the focus goes from thumbnail to thumbnail by
// itself, Space (the switch) opens the one it is on and picks up a piece, and the scan then runs
// over the places with the piece; a bad interval is left alone, and nothing moves.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { Ear, live, pause, shotsDir as shots } from './game.mjs';
import { openPhonePage } from './phone_page.mjs';

let server;
let browser;
let page;
let probe;
let origin;

const ear = new Ear(() => probe, 50);
const { look, waitFor, count } = ear;
const focused = (st) => (st.focus ? st.focus.label : null);
// The next change of the focus, as soon as it is seen.
const moved = (from, timeoutMs) =>
  waitFor(`the focus to move on from ${from}`, (s) => focused(s) !== null && focused(s) !== from, timeoutMs);

before(async () => {
  ({ server, origin, browser, page, probe } = await openPhonePage());
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('?scan with a bad interval is left alone: no focus, nothing moves', async () => {
  await page.goto(`${origin}?scan=10`);
  await probe.waitForState('the title', live('title'), 60000);
  await pause(1500);
  const st = await probe.state();
  assert.equal(st.focus, null);
  assert.equal(st.scene, 'title');
});

test('?scan=MS: the focus moves on by itself, and Space opens a puzzle and carries a piece', async () => {
  await page.goto(`${origin}?scan=900`);
  ear.forget();
  let st = await waitFor('the title, focused', (s) => live('title')(s) && s.focus !== null, 60000);
  assert.match(focused(st), /^thumb\d+$/, 'the scan starts on a thumbnail');

  // Thumbnail after thumbnail, in the strip's order, with no key pressed.
  const went = [focused(st)];
  while (went.length < 3) {
    st = await moved(went[went.length - 1], 5000);
    went.push(focused(st));
  }
  const k = Number(went[0].slice(5));
  assert.deepEqual(went, [`thumb${k}`, `thumb${k + 1}`, `thumb${k + 2}`]);
  const file = join(shots, 'scan-title.png');
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);

  // Space as soon as the focus has come onto a thumbnail: that puzzle opens.
  st = await moved(focused(st), 5000);
  const thumb = focused(st);
  await page.keyboard.press('Space');
  const puzzle = `puzzle${thumb.slice(5)}`;
  st = await waitFor(puzzle, live(puzzle), 20000);

  // In the puzzle the scan goes over the tray; Space on a piece picks it up, and the scan then
  // runs over the places with the piece.
  st = await waitFor('a piece focused', (s) => focused(s) !== null && focused(s) !== 'back button', 10000);
  st = await moved(focused(st), 5000);
  if (focused(st) === 'back button') st = await moved('back button', 5000);
  const piece = st.focus.image;
  await page.keyboard.press('Space');
  st = await waitFor('the piece picked up', (s) => focused(s) !== null && focused(s).startsWith('place'), 5000);
  assert.ok(ear.heard.includes('boing2.wav'), 'picked up as a finger would');
  assert.equal(st.focus.image, piece, 'the place shows the carried piece');
  const first = focused(st);
  st = await moved(first, 5000);
  assert.match(focused(st), /^place\d+$/);
  assert.equal(st.focus.image, piece, 'still carried');
  const shotPlace = join(shots, 'scan-carrying.png');
  await page.screenshot({ path: shotPlace });
  console.log(`screenshot: ${shotPlace}`);
});
