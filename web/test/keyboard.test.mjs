// Keyboard play in the page: with "?keyboard=1" Tab brings a focus ring onto the first thumbnail,
// Space opens its puzzle, and the keys alone carry every piece from the tray to its place until
// the finale plays; without the option Tab does nothing at all.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { Ear, labelled, live, pause, shotsDir as shots, toPage } from './game.mjs';
import { openPhonePage } from './phone_page.mjs';
import { decodePng } from './png.mjs';

let server;
let browser;
let page;
let probe;
let origin;

const thumbs = (st) => st.objects.filter((o) => /^thumb\d+$/.test(o.label || '')).map((o) => [o.label, o.x, o.alpha]);

const ear = new Ear(() => probe, 100);
const { look, waitFor, count } = ear;

async function shot(name) {
  const file = join(shots, name);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
  return file;
}

// The sides of the box [xMin, yMin, xMax, yMax] (content units) whose middle, in the screenshot,
// has the ring's bright yellow band 4 to 10 units outside it.
const DPR = 2;
async function ringSides(file, st, box) {
  const pic = decodePng(readFileSync(file));
  const canvas = await probe.canvasBox();
  const yellow = (p) => {
    const q = toPage(st, canvas, p);
    const x = Math.round(q.x * DPR);
    const y = Math.round(q.y * DPR);
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return false;
    const i = (y * pic.width + x) * 4;
    const [r, g, b] = [pic.data[i], pic.data[i + 1], pic.data[i + 2]];
    return r > 220 && g > 170 && g < 240 && b < 80;
  };
  const [x0, y0, x1, y1] = box;
  const mx = (x0 + x1) / 2;
  const my = (y0 + y1) / 2;
  const out = [4, 5, 6, 7, 8, 9, 10];
  const sides = {
    top: out.map((d) => ({ x: mx, y: y0 - d })),
    bottom: out.map((d) => ({ x: mx, y: y1 + d })),
    left: out.map((d) => ({ x: x0 - d, y: my })),
    right: out.map((d) => ({ x: x1 + d, y: my })),
  };
  return Object.keys(sides).filter((k) => sides[k].some(yellow));
}

before(async () => {
  ({ server, origin, browser, page, probe } = await openPhonePage());
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('without ?keyboard=1 Tab, the arrows and Space do nothing and nothing is focused', async () => {
  await page.goto(`${origin}?keyboard=0`);
  const before = await probe.waitForState('the title', live('title'), 60000);
  assert.equal(before.focus, null);
  for (const key of ['Tab', 'ArrowRight', 'ArrowRight', 'Space']) {
    await page.keyboard.press(key);
    await pause(100);
  }
  await pause(1200);
  const st = await probe.state();
  assert.equal(st.focus, null, 'no focus, so no ring');
  assert.equal(st.scene, 'title');
  assert.equal(st.incoming, before.incoming);
  assert.equal(st.busy, false);
  assert.deepEqual(st.alerts, []);
  assert.deepEqual(thumbs(st), thumbs(before), 'the strip did not move and no thumbnail was pressed');
  assert.deepEqual(st.sounds, [], 'no sound');
  const thumb = labelled(st, 'thumb1');
  const file = await shot('keyboard-off-title.png');
  assert.deepEqual(await ringSides(file, st, thumb.bounds), [], 'no ring round the first thumbnail');
});

test('?keyboard=1: a puzzle opened from the title and played to its finale by keys alone', async () => {
  await page.goto(`${origin}?keyboard=1`);
  ear.forget();
  let st = await waitFor('the title', live('title'), 60000);
  assert.equal(st.focus, null, 'nothing is focused before the first key');

  await page.keyboard.press('Tab');
  st = await waitFor('the first thumbnail focused', (s) => s.focus !== null, 5000);
  assert.equal(st.focus.label, 'thumb1');
  assert.equal(st.focus.image, 'puz1.png');
  assert.ok(st.focus.ring, 'the ring has a box');
  await pause(300);
  let file = await shot('keyboard-focus-thumbnail.png');
  assert.deepEqual(await ringSides(file, st, st.focus.ring), ['top', 'bottom', 'left', 'right'], 'the ring round thumb1');

  await page.keyboard.press('Space');
  st = await waitFor('the first puzzle', live('puzzle1'), 20000);

  // A piece: Tab to the first one left in the tray, Space picks it up (the focus goes to the first
  // place still missing, its own), Space puts it down there.
  let placed = 0;
  let chimes = count('chime.wav');
  let pieceShot = false;
  for (let round = 0; round < 20 && !st.objects.some((o) => o.label === 'cover' && o.visible && o.alpha > 0); round++) {
    const was = st.focus && st.focus.label;
    await page.keyboard.press('Tab');
    st = await waitFor('the focus to move', (s) => s.focus !== null && s.focus.label !== was, 5000);
    if (st.focus.label === 'back button' || st.focus.label === 'bubble') break;
    const piece = st.focus.label;
    assert.ok(labelled(st, piece), `${piece} is on the screen`);
    if (!pieceShot) {
      await pause(300);
      file = await shot('keyboard-focus-piece.png');
      const sides = await ringSides(file, st, st.focus.ring);
      assert.deepEqual(sides, ['top', 'bottom', 'left', 'right'], `the ring round ${piece}`);
      pieceShot = true;
    }
    await page.keyboard.press('Space');
    st = await waitFor(`${piece} picked up`, (s) => s.focus && s.focus.label.startsWith('place'), 5000);
    assert.equal(st.focus.image, labelled(st, piece).image, 'the place shows the carried piece');
    await page.keyboard.press('Space');
    st = await waitFor(`${piece} put down`, () => count('chime.wav') > chimes, 5000);
    chimes = count('chime.wav');
    placed++;
    await pause(300);
    st = await look();
  }
  assert.equal(placed, 3, 'the first puzzle has three pieces, each placed by keys');
  st = await waitFor('the finale', () => ear.heard.includes('applause.wav'), 10000);
  assert.ok(!ear.heard.includes('return1.wav'), 'no piece was sent home');
  assert.ok(st.objects.some((o) => o.label === 'cover' && o.visible), 'the finished picture shows');
});
