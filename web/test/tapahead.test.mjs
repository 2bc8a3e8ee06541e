// A tapped puzzle's pictures are decoded ahead while the title rests: the page's worker is given
// the pictures of the two puzzles whose thumbnails are nearest the middle of the screen (puzzles
// 1 and 2 where the strip starts) and of no other, a tap on thumbnail 1 takes its puzzle's
// pixels from there, and what the puzzle did not take is let go once the title is gone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { centre, labelled, live, pause, toPage } from './game.mjs';
import { openPhonePage } from './phone_page.mjs';
import { Finger } from './touch.mjs';

let server;
let browser;
let page;
let probe;
let finger;
let origin;
const pageErrors = [];

// The file name of a worker's job ("/assets/1piece2@2x.png" -> "1piece2.png").
const nameOf = (path) => path.split('/').pop().replace(/@[0-9]x\./, '.');
// Pictures every puzzle shows, and those of puzzle k alone (its pieces, figures, holes and cover).
const SHARED = new Set(['back.jpg', 'puzzleback2.png', 'back-button.png']);
const ofPuzzle = (k, name) => new RegExp(`^(${k}[a-z]|puz${k}(holes|cover|back)\\.)`).test(name);

const jobs = () => probe.value(`Object.entries(Module.wavelornPictures.jobs).map(([p, j]) => [p, j.state])`);
const stats = () => probe.value('Object.assign({}, Module.wavelornPictures.stats)');

before(async () => {
  ({ server, origin, browser, page, probe } = await openPhonePage());
  page.on('pageerror', (e) => pageErrors.push(e.message));
  finger = await Finger.on(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the title has the two middle puzzles decoded ahead and a tap takes them from there', async () => {
  await page.goto(origin);
  const end = Date.now() + 60000;
  let st;
  while (!(st = await probe.state()) || !live('title')(st)) {
    assert.ok(Date.now() < end, 'the title goes live');
    await pause(100);
  }
  // Once the title rests, every picture of puzzles 1 and 2 goes to the worker and is decoded.
  await probe.until('the pictures decoded ahead', `(() => {
    const names = Object.entries(Module.wavelornPictures.jobs).filter(([, j]) => j.state === 'ready')
      .map(([p]) => p.split('/').pop());
    return names.some((n) => /^1piece1[.@]/.test(n)) && names.some((n) => /^2piece1[.@]/.test(n)) &&
      names.some((n) => /^puz1cover[.@]/.test(n)) && names.some((n) => /^puz2holes[.@]/.test(n));
  })()`, 30000);
  await pause(1000);
  const ahead = await jobs();
  const names = ahead.map(([p]) => nameOf(p));
  const strangers = names.filter((n) => !SHARED.has(n) && !ofPuzzle(1, n) && !ofPuzzle(2, n));
  assert.deepEqual(strangers, [], 'nothing but the pictures of puzzles 1 and 2');
  assert.equal(new Set(names).size, names.length, 'each picture once');
  const first = ahead.filter(([p]) => ofPuzzle(1, nameOf(p)) || SHARED.has(nameOf(p)));
  assert.ok(first.length >= 8, `puzzle 1's pictures: ${first.length}`);
  assert.ok(first.every(([, s]) => s === 'ready'), 'all decoded');

  const before = await stats();
  const box = await probe.canvasBox();
  await finger.tap(toPage(st, box, centre(labelled(st, 'thumb1'))));
  await probe.until('the first puzzle live', `(() => {
    const s = JSON.parse(Module.UTF8ToString(Module._wavelorn_state()));
    return s.scene === 'puzzle1' && !s.busy;
  })()`, 20000);
  const now = await stats();
  // Each of puzzle 1's pictures decoded ahead was handed over from the worker, none decoded again.
  assert.ok(now.taken - before.taken >= first.length, `taken ${now.taken - before.taken} of ${first.length}`);
  assert.equal(now.asked - before.asked, 0, 'no picture of the puzzle asked for again');
  // Puzzle 2's are let go with the title.
  const left = (await jobs()).map(([p]) => nameOf(p)).filter((n) => ofPuzzle(2, n));
  assert.deepEqual(left, []);
  assert.deepEqual(pageErrors, []);
});
