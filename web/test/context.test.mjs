// A lost WebGL context, as a phone short of graphics memory takes it away: forced through the
// WEBGL_lose_context extension, on the title and in a puzzle. The game must pause while it has no
// context (the same suspension as a hidden page), make its renderer, pictures and texts again when
// the context comes back, and carry on in the same scene, with touches still reaching it.
// Screenshots go to $WAVELORN_WEB_SHOTS (default build-web/shots).
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { inflateSync } from 'node:zlib';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { centre, labelled, live, pause, Probe, shotsDir as shots, siteDir as site, toPage } from './game.mjs';
import { Finger } from './touch.mjs';

const pageErrors = [];

let server;
let browser;
let page;
let probe;
let finger;

// The canvas's context and its extension, from the page (the game asked for WebGL 1 or 2).
const LOSE = `(() => {
  const c = document.getElementById('canvas');
  const gl = c.getContext('webgl') || c.getContext('webgl2');
  window.__wavelornLose = window.__wavelornLose || gl.getExtension('WEBGL_lose_context');
  return !!window.__wavelornLose;
})()`;

// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced, as Chromium writes them).
function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.equal(data[8], 8, 'an 8-bit screenshot');
      assert.equal(data[12], 0, 'a screenshot without interlacing');
      channels = { 2: 3, 6: 4 }[data[9]];
      assert.ok(channels, `a screenshot in RGB or RGBA (colour type ${data[9]})`);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = (line[x] + p) & 0xff;
    }
  }
  return { width, height, channels, pixels: out };
}

// The mean difference of two screenshots over their colour channels, from 0 to 255.
function meanDifference(fileA, fileB) {
  const a = decodePng(readFileSync(fileA));
  const b = decodePng(readFileSync(fileB));
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'screenshots of one size');
  let sum = 0;
  let n = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let k = 0; k < 3; k++) {
      sum += Math.abs(a.pixels[i * a.channels + k] - b.pixels[i * b.channels + k]);
      n++;
    }
  }
  return sum / n;
}

async function shot(name) {
  const file = join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
  return file;
}

// Takes the context away and gives it back, checking the game in between and after. Returns
// the screenshots before, while lost and after, and the states before and after.
async function loseAndRestore(name) {
  assert.ok(await probe.value(LOSE), 'the browser offers WEBGL_lose_context');
  const before = await probe.state();
  const shotBefore = await shot(`context-${name}-1-before`);
  await probe.value('window.__wavelornLose.loseContext(), true');
  const lost = await probe.waitForState('the game to pause', (s) => s.suspended, 10000);
  assert.equal(lost.scene, before.scene, 'the scene stays while the context is away');
  const frozen = lost.frame;
  await pause(600);
  assert.equal((await probe.state()).frame, frozen, 'no frame runs without a context');
  const shotLost = await shot(`context-${name}-2-lost`);
  await probe.value('window.__wavelornLose.restoreContext(), true');
  const back = await probe.waitForState('the game to carry on', (s) => !s.suspended && s.frame > frozen + 15, 20000);
  assert.equal(back.scene, before.scene, 'the same scene after the context came back');
  // A moment for the pictures drawn again to be on the screen.
  await pause(400);
  const shotAfter = await shot(`context-${name}-3-after`);
  return { before, back, shotBefore, shotLost, shotAfter };
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(site, 0);
  browser = await launchPhone();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => {
    pageErrors.push(e.message);
    console.error('page error:', e.message);
  });
  probe = await Probe.on(page);
  finger = await Finger.on(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/?sw=0`);
  await probe.waitForState('the title', live('title'), 60000);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Without a context the canvas shows none of the game; after, the same picture as before, within
// a tolerance for what moves on its own (the title's swimmers and bubbles, the water's light).
function assertDrawnAgain({ shotBefore, shotLost, shotAfter }, tolerance) {
  const lostDiff = meanDifference(shotBefore, shotLost);
  const afterDiff = meanDifference(shotBefore, shotAfter);
  console.log(`mean difference: lost ${lostDiff.toFixed(2)}, after ${afterDiff.toFixed(2)} (of 255)`);
  assert.ok(lostDiff > 20, `the lost canvas differs from the game (${lostDiff.toFixed(2)})`);
  assert.ok(afterDiff < tolerance, `the game is drawn again as before (${afterDiff.toFixed(2)})`);
}

test('a context lost on the title comes back, and a thumbnail still opens its puzzle', async () => {
  const seen = await loseAndRestore('title');
  assertDrawnAgain(seen, 6);
  const { back } = seen;
  const box = await probe.canvasBox();
  await finger.tap(toPage(back, box, centre(labelled(back, 'thumb2'))));
  const st = await probe.waitForState('puzzle 2', live('puzzle2'), 20000);
  assert.equal(st.scene, 'puzzle2');
});

test('a context lost in a puzzle comes back with its pictures drawn again, where it was', async () => {
  // Still, so that the screenshots before and after can be compared: the pieces rest in the tray.
  await pause(1500);
  const seen = await loseAndRestore('puzzle');
  const pieces = (st) => st.objects.filter((o) => /^2piece\d+\.png$/.test(o.image || '')).map((o) => [o.image, o.x, o.y]);
  assert.deepEqual(pieces(seen.back), pieces(seen.before), 'the pieces are where they were');
  assertDrawnAgain(seen, 3);
});

test('no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
