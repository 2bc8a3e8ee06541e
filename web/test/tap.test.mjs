// Tap-to-place in the page: with "?tap=1" a finger that only taps plays a puzzle to its finale —
// a tap on a tray piece picks it up (it grows and stays up when the finger lifts), a tap on its
// place puts it in with the chime; without the option the same tap on a piece sends it straight
// home, as it always has. The places come from the check tables in tests/puzzle/tables.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { centre, Ear, image, labelled, live, pause, shotsDir as shots, toPage } from './game.mjs';
import { openPhonePage } from './phone_page.mjs';
import { Finger } from './touch.mjs';

const tables = resolve(dirname(fileURLToPath(import.meta.url)), '../../tests/puzzle/tables');

// A puzzle's pieces in slot order: picture, width, tray slot, window centre and snap point.
function piecesOf(scene) {
  return readFileSync(join(tables, `${scene}_pieces.tsv`), 'utf8')
    .split('\n')
    .filter((l) => l && !l.startsWith('#'))
    .map((l) => {
      const c = l.split('\t');
      const n = (i) => Number(c[i]);
      return {
        image: c[1],
        width: n(2),
        tray: { x: n(4), y: n(5) },
        window: { x: n(8), y: n(9) },
        snap: { x: n(10), y: n(11) },
      };
    });
}

// The page's state has no scale: a piece's is its drawn width over its own (none is turned).
const scaleOf = (o, piece) => Math.round(((o.bounds[2] - o.bounds[0]) / piece.width) * 1000) / 1000;

let server;
let browser;
let page;
let probe;
let finger;
let origin;
const pageErrors = [];

const ear = new Ear(() => probe, 100);
const { look, waitFor, count } = ear;
async function tap(st, p) {
  await finger.tap(toPage(st, await probe.canvasBox(), p));
}
async function shot(name) {
  const file = join(shots, name);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
}
// Opens the first puzzle from the title with a tap on its thumbnail.
async function openFirstPuzzle(query) {
  await page.goto(`${origin}${query}`);
  ear.forget();
  const st = await waitFor('the title', live('title'), 60000);
  await tap(st, centre(labelled(st, 'thumb1')));
  return waitFor('the first puzzle', live('puzzle1'), 20000);
}

before(async () => {
  ({ server, origin, browser, page, probe } = await openPhonePage());
  page.on('pageerror', (e) => pageErrors.push(e.message));
  finger = await Finger.on(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('without ?tap=1 a tap on a piece sends it home at once', async () => {
  let st = await openFirstPuzzle('');
  const piece = piecesOf('puzzle1')[0];
  await tap(st, piece.tray);
  st = await waitFor('the piece judged', () => count('return1.wav') === 1, 5000);
  assert.equal(count('boing2.wav'), 1, 'the press said boing');
  await pause(600);
  st = await look();
  const p = image(st, piece.image);
  assert.equal(scaleOf(p, piece), 0.3, 'back at its tray size');
  assert.deepEqual([p.x, p.y], [piece.tray.x, piece.tray.y], 'in its tray slot');
  // And a tap on its place is nothing.
  await tap(st, piece.window);
  await pause(600);
  st = await look();
  assert.equal(count('chime.wav'), 0);
  assert.deepEqual([image(st, piece.image).x, image(st, piece.image).y], [piece.tray.x, piece.tray.y]);
});

test('?tap=1: the first puzzle played to its finale by taps alone', async () => {
  let st = await openFirstPuzzle('?tap=1');
  const pieces = piecesOf('puzzle1');
  for (const [k, piece] of pieces.entries()) {
    const boings = count('boing2.wav');
    await tap(st, piece.tray);
    st = await waitFor(`${piece.image} picked up`, (s) => count('boing2.wav') > boings && scaleOf(image(s, piece.image), piece) === 1, 5000);
    // The finger is gone; the piece stays up, full size, where it lay.
    await pause(500);
    st = await look();
    const p = image(st, piece.image);
    assert.equal(scaleOf(p, piece), 1, `${piece.image} stays picked up`);
    assert.deepEqual([p.x, p.y], [piece.tray.x, piece.tray.y], `${piece.image} rests in its slot`);
    assert.ok(p.touch, `${piece.image} is not placed yet`);
    if (k === 0) await shot('tap-carried.png');

    const chimes = count('chime.wav');
    await tap(st, piece.window);
    st = await waitFor(`${piece.image} in its place`, (s) => {
      const q = image(s, piece.image);
      return count('chime.wav') > chimes && q.x === piece.snap.x && q.y === piece.snap.y && !q.touch;
    }, 5000);
    if (k === 0) {
      await pause(300);
      await shot('tap-placed.png');
    }
    await pause(300);
    st = await look();
  }
  st = await waitFor('the finale', () => count('applause.wav') === 1, 10000);
  assert.equal(count('chime.wav'), pieces.length, 'a chime for each piece');
  assert.equal(count('boing2.wav'), pieces.length, 'a boing for each pick-up, none for a put-down');
  assert.equal(count('return1.wav'), 0, 'no piece was sent home');
  assert.ok(st.objects.some((o) => o.label === 'cover' && o.visible), 'the finished picture shows');
  await pause(1500);
  await shot('tap-finale.png');
});

test('the page raised no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
