// The game's files over a network that is slow and breaks, in Debian's Chromium as a phone held
// sideways (twice the density: the "@2x" pictures). The site is served by a server of the test's
// own that logs every request, holds back the pieces of puzzle 2 until the test lets them go, and
// spoils the first answers for four more of puzzle 2's pictures: three server errors in a row, a
// body cut off mid-way, a body shorter than the file, and a body of the right length with wrong
// bytes. The bytes fetched before the first frame are printed, never asserted as a speed.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { chromium } from 'playwright-core';

import { PHONE, chromiumArgs, findChromium, launchPhone } from './chromium.mjs';
import { Probe, centre, labelled, toPage } from './game.mjs';
import { Finger } from './touch.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildWeb = resolve(here, '../../build-web');
const site = process.env.WAVELORN_WEB_SITE || join(buildWeb, 'game/site');
const shots = process.env.WAVELORN_WEB_SHOTS || join(buildWeb, 'shots');
const catalogue = JSON.parse(readFileSync(join(site, 'assets.json'), 'utf8')).files;

// Held back until the test opens the gate: every piece of puzzle 2.
const HELD = /^2piece\d+@2x\.png$/;
// Puzzle 2's pictures whose first answers go wrong, and how.
const SPOILED = {
  '2mermaid1@2x.png': ['500', '500', '500'],
  '2mermaid2@2x.png': ['cut'],
  '2fish3@2x.png': ['short'],
  '2fish4@2x.png': ['garble'],
};
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json' };

const live = (scene) => (st) => st.scene === scene && !st.busy;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The file the game loads for a picture at "@2x", as the site has it.
const atTwice = (name) => {
  if (!/\.(png|jpg)$/.test(name)) return name;
  const two = name.replace(/(\.[a-z]+)$/, '@2x$1');
  return two in catalogue ? two : name;
};

let server;
let browser;
let page;
let probe;
let finger;
let url;
const requests = []; // { path, status, at }
const spoiled = structuredClone(SPOILED);
let gateOpen = false;
const held = [];
const pageErrors = [];

function answer(req, res) {
  let path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  if (path.endsWith('/')) path += 'index.html';
  const root = resolve(site);
  const file = normalize(join(root, path));
  const entry = { path: path.slice(1), status: 0, at: Date.now() };
  requests.push(entry);
  let body;
  try {
    if (!file.startsWith(root + sep) || !statSync(file).isFile()) throw new Error('no file');
    body = readFileSync(file);
  } catch {
    entry.status = 404;
    res.writeHead(404).end();
    return;
  }
  const rel = path.replace(/^\/assets\//, '');
  if (path.startsWith('/assets/') && HELD.test(rel) && !gateOpen) {
    held.push(() => answer2(res, entry, body, file, rel));
    return;
  }
  answer2(res, entry, body, file, rel);
}

function answer2(res, entry, body, file, rel) {
  const how = (entry.path.startsWith('assets/') && spoiled[rel] && spoiled[rel].shift()) || 'ok';
  const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  entry.how = how;
  if (how === '500') {
    entry.status = 500;
    res.writeHead(500, { 'Content-Type': 'text/plain' }).end('broken\n');
  } else if (how === 'cut') {
    // The link drops: the length promised, half of it sent, then the connection goes.
    entry.status = 200;
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    res.write(body.subarray(0, body.length >> 1));
    setTimeout(() => res.socket.destroy(), 50);
  } else if (how === 'short') {
    entry.status = 200;
    const part = body.subarray(0, body.length - 100);
    res.writeHead(200, { ...headers, 'Content-Length': part.length }).end(part);
  } else if (how === 'garble') {
    entry.status = 200;
    const wrong = Buffer.from(body);
    for (let i = wrong.length >> 1; i < (wrong.length >> 1) + 64 && i < wrong.length; i++) wrong[i] ^= 0x5a;
    res.writeHead(200, { ...headers, 'Content-Length': wrong.length }).end(wrong);
  } else {
    entry.status = 200;
    res.writeHead(200, { ...headers, 'Content-Length': body.length }).end(body);
  }
}

// The share of each box (content units) that the screen shows as the game's stand-in for a
// missing picture: its flat grey checker, whose squares are exactly 200 or 240 in every channel.
async function standInShare(st, boxes) {
  const shotData = (await page.screenshot()).toString('base64');
  const canvasBox = await probe.canvasBox();
  const dpr = canvasBox.pixelWidth / canvasBox.width;
  const rects = boxes.map((b) => {
    const a = toPage(st, canvasBox, { x: b[0], y: b[1] });
    const z = toPage(st, canvasBox, { x: b[2], y: b[3] });
    return [a.x * dpr, a.y * dpr, z.x * dpr, z.y * dpr].map(Math.round);
  });
  return probe.value(`(async () => {
    const bytes = Uint8Array.from(atob(${JSON.stringify(shotData)}), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    return ${JSON.stringify(rects)}.map(([x0, y0, x1, y1]) => {
      x0 = Math.max(0, x0); y0 = Math.max(0, y0); x1 = Math.min(bitmap.width, x1); y1 = Math.min(bitmap.height, y1);
      if (x1 - x0 < 4 || y1 - y0 < 4) return 0;
      const d = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
      let grey = 0;
      for (let i = 0; i < d.length; i += 4)
        if (d[i] === d[i + 1] && d[i] === d[i + 2] && (Math.abs(d[i] - 200) <= 1 || Math.abs(d[i] - 240) <= 1)) grey++;
      return grey / (d.length / 4);
    });
  })()`);
}

async function shot(name) {
  const file = join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = createServer(answer);
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchPhone();
  // Every change of the page's network note, as the page shows it.
  await browser.context.addInitScript(() => {
    window.networkNote = [];
    document.addEventListener('DOMContentLoaded', () => {
      const note = document.getElementById('network');
      if (note)
        new MutationObserver(() => window.networkNote.push({ shown: !note.hidden, text: note.textContent })).observe(
          note, { attributes: true, attributeFilter: ['hidden'] });
    });
  });
  page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => pageErrors.push(e.message));
  probe = await Probe.on(page);
  finger = await Finger.on(page);
});

after(async () => {
  for (const release of held.splice(0)) release();
  if (browser) await browser.close();
  if (server) {
    server.closeAllConnections();
    server.close();
  }
});

test('the game starts on the splash\'s files alone', async () => {
  await page.goto(url);
  const first = await probe.until('the first frame', 'Module.wavelornPage && Module.wavelornPage.firstFrameMs', 60000);
  const before = await probe.value(`(() => {
    const first = Module.wavelornPage.firstFrameMs;
    const nav = performance.getEntriesByType('navigation')[0];
    return [{ name: 'index.html', bytes: nav.transferSize }].concat(performance.getEntriesByType('resource')
      .filter((e) => e.responseEnd <= first)
      .map((e) => ({ name: decodeURI(new URL(e.name).pathname.slice(1)), bytes: e.transferSize })));
  })()`);
  // The launch picture is the splash's background: the page's <img> fetched it, and the loader's
  // fetch() found it in the browser's cache. Both leave an entry; the file counts once.
  const seenNames = new Set();
  for (let i = before.length - 1; i >= 0; i--) {
    const name = before[i].name;
    if (seenNames.has(name)) before.splice(i, 1);
    seenNames.add(name);
  }
  // A fetch() answered by the page's own script may report no transfer size: count the file's.
  for (const e of before) if (e.name.startsWith('assets/') && !e.bytes) e.bytes = catalogue[e.name.slice(7)][0];
  // The title's files the page fetches ahead of the game, from the build's list (early.test.mjs),
  // may be in already on a fast link; the game starts without waiting for them.
  const ahead = new Set((await probe.value('window.wavelornLaunch.files.title')).map((f) => `assets/${f}`));
  const sum = (test_) => before.filter((e) => test_(e.name)).reduce((n, e) => n + e.bytes, 0);
  const assets = before.filter((e) => e.name.startsWith('assets/') && !ahead.has(e.name)).map((e) => e.name.slice(7));
  const all = sum(() => true);
  const data = sum((n) => n.startsWith('wavelorn.data') || (n.startsWith('assets/') && !ahead.has(n)));
  console.log(`bytes before the first frame: ${all} (of which the game's files ${data}: wavelorn.data ` +
    `${sum((n) => n === 'wavelorn.data')}, ${assets.length} pictures and sounds ${sum((n) => n.startsWith('assets/') && !ahead.has(n))};` +
    ` wavelorn.wasm ${sum((n) => n === 'wavelorn.wasm')}, wavelorn.js ${sum((n) => n === 'wavelorn.js')}); first frame at ${Math.round(first)} ms`);
  console.log(`files before the first frame: ${assets.join(' ')}; of the title's, fetched ahead: ` +
    `${before.filter((e) => ahead.has(e.name)).length} of ${ahead.size}`);
  // The splash's pictures at the screen's scale and its sound; nothing of the title or later.
  assert.deepEqual(assets.slice().sort(),
    ['splashblink.wav', 'splasheyes@2x.png', 'splasheyesclosed@2x.png', 'splashmouth@2x.png', 'splashscreen@2x.jpg']);
  assert.ok(data < 400000, `the game's files before the first frame are small (${data} bytes)`);
  const asked = requests.filter((r) => r.path === 'assets/splashscreen@2x.jpg');
  assert.equal(asked.length, 1, 'the launch picture and the splash\'s background are one download');
  const st = await probe.state();
  assert.ok(st.objects.some((o) => o.image === 'splashscreen.jpg'), 'the first frame is the splash');
  await shot('assets-0-splash');
});

test('a scene asked for before its files arrived waits, then shows whole', async () => {
  let st = await probe.waitForState('the title', live('title'), 60000);
  // What each scene adds, in the order the loader fetches them (a file shared is counted once).
  const scenes = JSON.parse(await probe.value('Module.UTF8ToString(Module._wavelorn_scene_files())'));
  const counted = new Set();
  const perScene = Object.entries(scenes).map(([scene, files]) => {
    const fresh = files.filter((f) => f in catalogue && !counted.has(f));
    fresh.forEach((f) => counted.add(f));
    return `${scene} ${fresh.reduce((n, f) => n + catalogue[f][0], 0)}`;
  });
  console.log(`bytes each scene adds: ${perScene.join(', ')}`);
  let box = await probe.canvasBox();
  let thumb = labelled(st, 'thumb2');
  if (thumb.bounds[2] > 470) {
    await finger.drag(toPage(st, box, thumb), toPage(st, box, { x: thumb.x - 120, y: thumb.y }));
    st = await probe.waitForState('the strip to move', (s) => labelled(s, 'thumb2').x < thumb.x - 60);
    await pause(300);
    st = await probe.state();
    thumb = labelled(st, 'thumb2');
  }
  await finger.tap(toPage(st, box, centre(thumb)));

  // Two seconds: the title plays on under the blocker, the change waits, no part of puzzle 2 shows.
  const seen = [];
  const end = Date.now() + 2000;
  while (Date.now() < end) {
    const s = await probe.state();
    if (s) seen.push(s);
    await pause(100);
  }
  const waiting = seen.filter((s) => s.busy);
  assert.ok(waiting.length >= 10, `the change waits (${waiting.length} of ${seen.length} looks were busy)`);
  for (const s of waiting) {
    assert.equal(s.scene, 'title');
    assert.equal(s.incoming, 'main', 'nothing is built in the incoming layer');
    assert.equal(labelled(s, 'blocker').visible, true, 'the blocker is up');
    assert.ok(!s.objects.some((o) => /^2piece/.test(o.image || '')), 'no piece of puzzle 2 is on the stage');
  }
  assert.ok(waiting[waiting.length - 1].t - waiting[0].t > 1500, 'the game\'s clock runs on while it waits');
  assert.ok(waiting[waiting.length - 1].frame - waiting[0].frame > 40, 'the frames run on');
  assert.ok(requests.some((r) => HELD.test(r.path.slice(7))), 'puzzle 2\'s pieces were asked for');
  await shot('assets-1-waiting-for-puzzle2');
});

test('...and, once its files are in, opens whole', async () => {
  gateOpen = true;
  for (const release of held.splice(0)) release();
  let st;
  // From the first look at puzzle 2 on, every picture on the stage is in the file system whole.
  const deadline = Date.now() + 30000;
  let firstLook = null;
  let noteShot = false;
  for (;;) {
    if (!noteShot && (await probe.value('!document.getElementById("network").hidden'))) {
      await shot('assets-1b-waiting-for-the-network');
      noteShot = true;
    }
    const s = await probe.state();
    if (s && (s.incoming === 'puzzle2' || s.scene === 'puzzle2')) {
      firstLook = firstLook || s;
      const files = [...new Set(s.objects.filter((o) => o.image).map((o) => atTwice(o.image)))];
      const missing = await probe.value(`${JSON.stringify(files)}.filter((f) => !Module.wavelornAssets.present(f))`);
      assert.deepEqual(missing, [], `pictures on the stage without their file (t ${s.t})`);
      if (live('puzzle2')(s)) {
        st = s;
        break;
      }
    }
    assert.ok(Date.now() < deadline, 'puzzle 2 opens once its files are in');
    await pause(100);
  }
  const pieces = st.objects.filter((o) => /^2piece\d\.png$/.test(o.image || ''));
  assert.equal(pieces.length, 4, 'the four pieces are in the tray');
  // And the screen shows them: no picture on it is the stand-in for a missing one.
  await pause(300);
  st = await probe.state();
  const shown = st.objects.filter((o) => o.image && o.visible && o.alpha > 0 && o.bounds);
  const shares = await standInShare(st, shown.map((o) => o.bounds));
  const standIns = shown.filter((o, i) => shares[i] > 0.3).map((o) => o.image);
  assert.deepEqual(standIns, [], 'pictures drawn as missing');
  await shot('assets-2-puzzle2-whole');
});

test('a file that fails to arrive is fetched again and checked before use', async () => {
  const log = await probe.value('Module.wavelornAssets.log');
  for (const [file, spoils] of Object.entries(SPOILED)) {
    const asked = requests.filter((r) => r.path === `assets/${file}`);
    assert.equal(asked.length, spoils.length + 1, `${file}: asked ${asked.length} times`);
    assert.equal(asked[asked.length - 1].how, 'ok');
    const tries = log.filter((e) => e.path === file);
    assert.equal(tries.length, spoils.length + 1, `${file}: the page tried ${tries.length} times`);
    assert.equal(tries[tries.length - 1].outcome, 'network');
    assert.ok(tries.slice(0, -1).every((e) => e.outcome !== 'network' && e.outcome !== 'kept'), `${file}: ${JSON.stringify(tries)}`);
    assert.equal(await probe.value(`Module.wavelornAssets.present(${JSON.stringify(file)})`), true);
  }
  const why = (file) => log.filter((e) => e.path === file)[0].outcome;
  assert.match(why('2mermaid1@2x.png'), /status 500/);
  assert.match(why('2fish3@2x.png'), /length/);
  assert.match(why('2fish4@2x.png'), /contents differ/);
  // The pauses grow: the three server errors came back later each time.
  const errs = requests.filter((r) => r.path === 'assets/2mermaid1@2x.png').map((r) => r.at);
  assert.ok(errs[2] - errs[1] > errs[1] - errs[0], `growing pauses (${errs.map((t) => t - errs[0])})`);
  // The page said it was waiting for the network, and stopped saying so once all had come.
  const note = await probe.value('window.networkNote');
  assert.ok(note.some((n) => n.shown && /waiting for the network/i.test(n.text)), JSON.stringify(note));
  assert.equal(await probe.value('document.getElementById("network").hidden'), true);
  // And the game plays on: a piece of puzzle 2 can be taken.
  const st = await probe.state();
  assert.ok(st.objects.some((o) => o.image === '2piece1.png' && o.touch));
});

test('only the screen\'s scale is fetched, and each file once', async () => {
  await probe.until('every file fetched', 'Module.wavelornAssets.idle() && Module.wavelornAssets.queue.length === 0', 120000);
  const assets = requests.filter((r) => r.path.startsWith('assets/') && r.how === 'ok').map((r) => r.path.slice(7));
  const pictures = assets.filter((p) => /\.(png|jpg)$/.test(p));
  assert.ok(pictures.length > 100, `the background fetched the rest (${pictures.length} pictures)`);
  assert.deepEqual(pictures.filter((p) => p !== atTwice(p.replace('@2x', ''))), [], 'pictures at another scale');
  assert.deepEqual(assets.filter((p, i) => assets.indexOf(p) !== i), [], 'files fetched twice');
  assert.ok(!assets.some((p) => /^fonts\/(ja|ko|zh|arabic)/.test(p)), 'no font of another language');
  const stats = await probe.value('Module.wavelornAssets.stats');
  console.log(`first visit: ${assets.length} files, ${stats.networkBytes} bytes of pictures, sounds and fonts, ` +
    `${stats.retries} retries`);
});

test('the next visit takes the files the first one kept', async () => {
  const before = requests.length;
  await page.reload();
  await probe.waitForState('the title again', live('title'), 60000);
  const again = requests.slice(before).filter((r) => r.path.startsWith('assets/'));
  assert.deepEqual(again.map((r) => r.path), [], 'files fetched again');
  const kept = await probe.value('Module.wavelornAssets.log.filter((e) => e.outcome === "kept").length');
  assert.ok(kept > 10, `the files came from the kept copies (${kept})`);
});

// Other phones, each in a browser of its own: the scale the game picks and the font of the language.
const PHONES = [
  // Ordinary density: a content scale of about 1.2, below the "@2x" threshold.
  { name: 'a small screen in Japanese', dpr: 1, locale: 'ja-JP', language: 'ja', font: 'fonts/ja.otf', scale: '',
    logo: 'plain-logo-ja.png' },
  // Three times the density picks "@4x", which the site leaves out: the game falls back to "@2x".
  { name: 'a dense screen in Arabic', dpr: 3, locale: 'ar-EG', language: 'ar', font: 'fonts/arabic.ttf', scale: '@2x',
    logo: 'plain-logo-ar.png' },
];

for (const phone of PHONES) {
  test(`${phone.name} gets the ${phone.scale || '1x'} pictures and its own font only`, async () => {
    const profile = mkdtempSync(join(tmpdir(), 'wavelorn-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(), headless: true, args: chromiumArgs(), ...PHONE,
      deviceScaleFactor: phone.dpr, locale: phone.locale,
    });
    try {
      const from = requests.length;
      const other = context.pages()[0] || (await context.newPage());
      other.on('pageerror', (e) => pageErrors.push(e.message));
      const look = await Probe.on(other);
      await other.goto(`${url}?sw=0`);
      const st = await look.waitForState('the title', live('title'), 60000);
      assert.equal(st.language, phone.language);
      await look.until('every file fetched', 'Module.wavelornAssets.idle()', 120000);
      const assets = requests.slice(from).filter((r) => r.path.startsWith('assets/')).map((r) => r.path.slice(7));
      assert.deepEqual(assets.filter((p) => p.startsWith('fonts/')), [phone.font]);
      const pictures = assets.filter((p) => /\.(png|jpg)$/.test(p));
      assert.ok(pictures.length > 100, `${pictures.length} pictures`);
      const other_ = pictures.filter((p) => (phone.scale ? !p.includes(phone.scale) : p.includes('@')));
      assert.deepEqual(other_, [], `pictures not at ${phone.scale || '1x'}`);
      assert.ok(st.objects.some((o) => o.image === phone.logo), 'the logo of the language');
      const file = join(shots, `assets-3-title-${phone.language}-${phone.dpr}x.png`);
      await other.screenshot({ path: file });
      console.log(`screenshot: ${file}`);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
}

test('the page raised no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
