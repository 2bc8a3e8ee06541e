// Plays the browser build in Debian's Chromium as a phone held sideways: it waits for the title,
// checks that sound starts on the first touch, drags the strip, taps a thumbnail, drags a piece
// onto its place, goes back with the browser's back navigation and with Escape, checks that a
// setting survives a reload, that the game starts offline, that an address opens in a new tab and
// that leaving the game leaves the page.
// Screenshots go to $WAVELORN_WEB_SHOTS (default build-web/shots); sizes and timings are written
// to build-web/web-report.json and printed, never asserted.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { Probe, centre, holdParentsGate, image, labelled, toPage } from './game.mjs';
import { Finger } from './touch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildWeb = resolve(here, '../../build-web');
const site = process.env.WAVELORN_WEB_SITE || join(buildWeb, 'game/site');
const shots = process.env.WAVELORN_WEB_SHOTS || join(buildWeb, 'shots');
const report = { bytes: {}, gzipBytes: {}, timings: {} };
const pageErrors = [];

// The piece this test places: puzzle 2's first piece and its place on the picture.
const PUZZLE = { thumbnail: 'thumb2', scene: 'puzzle2', piece: '2piece1.png', place: { x: 169, y: 93 } };
// Open water on the title: a touch there does nothing to the game.
const OPEN_SEA = { x: 460, y: 40 };

let server;
let browser;
let page;
let finger;
let probe;
let url;

const live = (scene) => (st) => st.scene === scene && !st.busy;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function shot(name) {
  const file = join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
}

// The state and the canvas, read together so a touch lands where the game's objects are now.
async function look() {
  return { st: await probe.state(), box: await probe.canvasBox() };
}

before(async () => {
  for (const f of ['index.html', 'wavelorn.js', 'wavelorn.wasm', 'wavelorn.data', 'wavelorn.data.js', 'sw.js'])
    report.bytes[f] = statSync(join(site, f)).size;
  // What a server that compresses would send.
  for (const f of ['wavelorn.js', 'wavelorn.wasm', 'wavelorn.data'])
    report.gzipBytes[f] = gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  mkdirSync(shots, { recursive: true });
  server = await serve(site, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchPhone();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => {
    pageErrors.push(e.message);
    console.error('page error:', e.message);
  });
  page.on('console', (m) => {
    if (m.type() === 'error') console.error('page console:', m.text());
  });
  finger = await Finger.on(page);
  probe = await Probe.on(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  mkdirSync(buildWeb, { recursive: true });
  writeFileSync(join(buildWeb, 'web-report.json'), JSON.stringify(report, null, 2) + '\n');
  console.log('sizes (bytes) and timings (ms):', JSON.stringify(report));
});

test('the page starts the game and the title comes', async () => {
  const started = Date.now();
  await page.goto(url);
  const st = await probe.waitForState('the title', live('title'), 60000);
  report.timings.titleLiveWall = Date.now() - started;
  report.timings.firstFrame = await probe.value('Module.wavelornPage.firstFrameMs');
  report.timings.loadEvent = await probe.value("performance.getEntriesByType('navigation')[0].loadEventEnd");
  assert.ok(report.timings.firstFrame > 0, 'the page saw a first frame');
  assert.ok(labelled(st, 'thumb1'), 'the strip has its first thumbnail');
  assert.equal(st.renderer, 'opengles2', 'the game draws with WebGL');
  const box = await probe.canvasBox();
  assert.equal(box.width, 844, 'the canvas fills the viewport across');
  assert.equal(box.height, 390, 'the canvas fills the viewport down');
  assert.equal(st.area.screenWidth, box.pixelWidth, 'the game draws at the canvas resolution');
  assert.equal(box.pixelWidth, 844 * 2, 'at the screen\'s pixel density');
  const page_ = await probe.value(`({
    touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
    scrollable: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
    viewport: document.querySelector('meta[name=viewport]').content,
    manifest: document.querySelector('link[rel=manifest]').href,
  })`);
  assert.equal(page_.touchAction, 'none');
  assert.equal(page_.scrollable, false, 'nothing to scroll');
  assert.match(page_.viewport, /user-scalable=no/);
  const manifest = await (await fetch(page_.manifest)).json();
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(manifest.display, 'fullscreen');
  await shot('1-title');
  // The game's frames per second of the wall clock, for the report.
  const a = await probe.state();
  const t0 = Date.now();
  await pause(2000);
  const b = await probe.state();
  report.timings.gameFramesPerSecond = Math.round(((b.frame - a.frame) * 10000) / (Date.now() - t0)) / 10;
});

test('sound starts on the first touch', async () => {
  // A phone's browser holds a page's audio until the first touch. This headless Chromium does not
  // (whatever its autoplay switch says), so the test puts the audio where a phone starts it.
  const audio = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';
  assert.equal(await probe.value(`Module.SDL2.audioContext.suspend().then(() => ${audio})`), 'suspended');
  await pause(500);
  assert.equal(await probe.value(audio), 'suspended', 'the game leaves held audio alone until a touch');
  const { st, box } = await look();
  await finger.tap(toPage(st, box, OPEN_SEA));
  const now = await probe.until('sound to start', `(${audio}) === 'running' && 'running'`, 5000).catch(() => probe.value(audio));
  assert.equal(now, 'running');
});

test('the strip follows a finger', async () => {
  let { st, box } = await look();
  const thumb = labelled(st, 'thumb1');
  await finger.drag(toPage(st, box, thumb), toPage(st, box, { x: thumb.x - 120, y: thumb.y }));
  st = await probe.waitForState('the strip to move', (s) => labelled(s, 'thumb1').x < thumb.x - 60);
  const moved = thumb.x - labelled(st, 'thumb1').x;
  assert.ok(moved > 100 && moved < 140, `the strip moved with the finger (${moved} units for 120)`);
  await shot('2-strip-dragged');
});

test('a tap on a thumbnail opens its puzzle', async () => {
  let { st, box } = await look();
  const thumb = labelled(st, PUZZLE.thumbnail);
  assert.ok(thumb.bounds[0] > 0 && thumb.bounds[2] < 480, 'the thumbnail is on the screen');
  await finger.tap(toPage(st, box, centre(thumb)));
  st = await probe.waitForState(PUZZLE.scene, live(PUZZLE.scene), 20000);
  assert.ok(image(st, PUZZLE.piece), 'the piece is in the tray');
  await shot('3-puzzle');
});

test('a piece dragged onto its place snaps in', async () => {
  let { st, box } = await look();
  const piece = image(st, PUZZLE.piece);
  assert.ok(piece.touch, 'the piece in the tray can be taken');
  await finger.drag(toPage(st, box, piece), toPage(st, box, PUZZLE.place), 16);
  // A placed piece sits exactly on its place and can no longer be taken; the chime says so.
  const heard = [];
  st = await probe.waitForState('the piece in its place', (s) => {
    heard.push(...s.sounds);
    const p = image(s, PUZZLE.piece);
    return p && Math.abs(p.x - PUZZLE.place.x) < 0.5 && Math.abs(p.y - PUZZLE.place.y) < 0.5 && !p.touch;
  });
  assert.ok(heard.includes('chime.wav'), `the snap chimed (heard ${heard})`);
  await pause(300);
  await shot('4-piece-placed');
});

test('the browser\'s back navigation is the back key', async () => {
  assert.equal(await probe.value('history.state && history.state.wavelorn'), 'game', 'a touch gave the page its entry');
  await probe.value('history.back()');
  let st = await probe.waitForState('the title again', live('title'), 20000);
  assert.equal(st.scene, 'title');
  assert.equal(await probe.value('Module.wavelornHistory.backs'), 1);
  await shot('5-back-to-title');
  // The next touch puts the entry back, so the next back is the game's again.
  const box = await probe.canvasBox();
  await finger.tap(toPage(st, box, OPEN_SEA));
  await probe.until('the entry back', "history.state && history.state.wavelorn === 'game'", 5000);
});

test('Escape is the back key too', async () => {
  await page.keyboard.press('Escape');
  let st = await probe.waitForState('the leaving question', (s) => s.alerts.length === 1);
  assert.equal(st.alerts[0], 'Exit App');
  await shot('6-leave-question');
  await page.keyboard.press('Escape');
  st = await probe.waitForState('the question to close', (s) => s.alerts.length === 0);
  assert.equal(st.scene, 'title', 'closing the question stays in the game');
});

test('a setting survives a reload', async () => {
  // A parent holds the promotion panel's cancel button for more than three seconds: the panel goes
  // and the choice is stored. A reload that lost the store would show the panel again.
  let { st, box } = await look();
  assert.equal(st.settings.adsactive4, true, 'a new player sees the promotion panel');
  const cancel = labelled(st, 'cancelButton');
  assert.ok(cancel && cancel.alpha > 0, 'the panel shows its cancel button');
  const at = toPage(st, box, cancel);
  await finger.touch('touchStart', at);
  await pause(4000);
  await finger.touch('touchEnd', at);
  st = await probe.waitForState('the panel to be put away', (s) => s.settings.adsactive4 === false);
  await probe.until('the store to be written', 'Module.wavelornStorage.synced > 0 && Module.wavelornStorage.idle()');
  await shot('7-panel-removed');
  const keys = await probe.value(`new Promise((done) => {
    const open = indexedDB.open('/documents');
    open.onsuccess = () => {
      const db = open.result;
      const names = Array.from(db.objectStoreNames);
      if (!names.length) return done([]);
      const all = db.transaction(names[0]).objectStore(names[0]).getAllKeys();
      all.onsuccess = () => done(all.result.map(String));
    };
    open.onerror = () => done([]);
  })`);
  assert.ok(keys.some((k) => k.endsWith('/settings.db')), `IndexedDB holds the store (${keys})`);
  await page.reload();
  st = await probe.waitForState('the title after the reload', live('title'), 60000);
  assert.equal(st.settings.adsactive4, false, 'the choice was still there after the reload');
  const again = labelled(st, 'cancelButton');
  assert.ok(!again || again.alpha === 0, 'and the panel stays away');
  await shot('8-after-reload');
});

test('the game starts without the network once it has been played', async () => {
  await probe.until('the offline copy', 'navigator.serviceWorker.controller !== null', 30000);
  await browser.context.setOffline(true);
  try {
    const started = Date.now();
    await page.reload();
    const st = await probe.waitForState('the title offline', live('title'), 60000);
    report.timings.titleLiveOfflineWall = Date.now() - started;
    assert.equal(st.scene, 'title');
    await shot('9-offline');
  } finally {
    await browser.context.setOffline(false);
  }
});

test('an address opens in a new tab', async () => {
  // The third launch asks for a rating first; that question is put off.
  let st = await probe.state();
  if (st.alerts.length) {
    await page.keyboard.press('Escape');
    st = await probe.waitForState('no question open', (s) => s.alerts.length === 0);
  }
  // The parents' screen opens for a press held about three seconds.
  st = await holdParentsGate(probe, finger, st);
  await shot('10-parents');
  const box = await probe.canvasBox();
  const opened = [];
  // Whatever the new tab asks of another host is answered here, so nothing leaves the machine.
  const elsewhere = (u) => u.hostname !== '127.0.0.1';
  await browser.context.route(elsewhere, (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<p>elsewhere</p>' }),
  );
  const tab = browser.context.waitForEvent('page', { timeout: 10000 });
  await finger.tap(toPage(st, box, centre(labelled(st, 'website link'))));
  const popup = await tab;
  await popup.waitForLoadState();
  await probe.waitForState('the request', (s) => opened.push(...s.opened) && opened.length > 0, 5000);
  assert.match(opened[0], /^https:\/\//, `the website link asks for a web address (${opened})`);
  assert.equal(new URL(popup.url()).host, new URL(opened[0]).host, 'a new tab went there');
  assert.notEqual(popup, page, 'the game keeps its own tab');
  await popup.close();
  await browser.context.unroute(elsewhere);
  await page.keyboard.press('Escape');
  await probe.waitForState('the title again', live('title'), 20000);
});

test('leaving the game leaves the page', async () => {
  await page.keyboard.press('Escape');
  await probe.waitForState('the leaving question', (s) => s.alerts[0] === 'Exit App');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  const where = await probe.until('the page to be left', `location.href.startsWith(${JSON.stringify(url)}) ? (document.getElementById('ended').hidden ? null : 'ended') : location.href`, 10000);
  assert.ok(where === 'about:blank' || where === 'ended', `the browser went back past the game (${where})`);
});

test('the page raised no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
