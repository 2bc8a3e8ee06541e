// How the site reaches a phone: the server's precompressed answers, tags and 304s; the launch
// picture up before the wasm has arrived and the game's first frame drawn exactly over it; the game
// started offline after one visit; a new version taking charge and its old cache gone.
// The browser tests run on a copy of the built site in a temporary folder, restaged there.
// Screenshots go to $WAVELORN_WEB_SHOTS (default build-web/shots).
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { serve } from '../serve.mjs';
import { finishSite } from '../site.mjs';
import { launchPhone, PHONE } from './chromium.mjs';
import { Probe } from './game.mjs';
import { comparePictures, decodePng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildWeb = resolve(here, '../../build-web');
const built = process.env.WAVELORN_WEB_SITE || join(buildWeb, 'game/site');
const shots = process.env.WAVELORN_WEB_SHOTS || join(buildWeb, 'shots');
const template = resolve(here, '../sw.js.in');
const compressedCache = join(buildWeb, 'game/compressed');

const live = (scene) => (st) => st.scene === scene && !st.busy;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- a copy of the site, restaged under a version label of the test's choosing -----------------

let site;
let buildId;

async function restage(label) {
  const page = join(site, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').split(buildId).join('@BUILD_ID@'));
  ({ buildId } = await finishSite(site, template, { cacheDir: compressedCache, label }));
  return buildId;
}

// ---- one server, kept on one port so the origin (and its service worker) stays the same ---------

let server = null;
let port = 0;
let log = [];
let holdWasm = null;

async function startServer() {
  server = await serve(site, port, {
    onResponse: (r) => log.push(r),
    hold: (path) => (path.endsWith('.wasm') && holdWasm ? holdWasm.promise : undefined),
  });
  port = server.address().port;
}

async function stopServer() {
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  server = null;
}

const sent = (path) => log.filter((r) => r.path === path && r.status === 200);

function get(path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

let browser;
let page;
let probe;
const pageErrors = [];

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'wavelorn-site-'));
  cpSync(built, site, { recursive: true });
  buildId = readFileSync(join(site, 'build-id.txt'), 'utf8').trim();
  await restage('first');
  mkdirSync(shots, { recursive: true });
  await startServer();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await stopServer();
  rmSync(site, { recursive: true, force: true });
});

// ---- the server ---------------------------------------------------------------------------------

test('the server sends the precompressed copies, strong tags and 304s', async () => {
  const file = (p) => readFileSync(join(site, p));
  const cases = [
    { path: '/wavelorn.wasm', accept: 'gzip, deflate, br', encoding: 'br', type: 'application/wasm' },
    { path: '/wavelorn.js', accept: 'gzip', encoding: 'gzip', type: 'text/javascript; charset=utf-8' },
    { path: '/wavelorn.js', accept: 'br;q=0.2, gzip;q=0.8', encoding: 'gzip' },
    { path: '/wavelorn.js', accept: 'br;q=0, gzip;q=0', encoding: undefined },
    { path: '/wavelorn.js', accept: '*', encoding: 'br' },
    { path: '/wavelorn.js', accept: 'identity', encoding: undefined },
    { path: '/', accept: undefined, encoding: undefined, type: 'text/html; charset=utf-8', file: 'index.html' },
    { path: '/manifest.webmanifest', accept: 'br', encoding: 'br', type: 'application/manifest+json' },
    { path: '/assets/splashscreen@2x.jpg', accept: 'br, gzip', encoding: undefined, type: 'image/jpeg' },
  ];
  const tags = new Map();
  for (const c of cases) {
    const what = `${c.path} for "${c.accept}"`;
    const headers = c.accept === undefined ? {} : { 'Accept-Encoding': c.accept };
    const r = await get(c.path, headers);
    assert.equal(r.status, 200, what);
    assert.equal(r.headers['content-encoding'], c.encoding, what);
    if (c.type) assert.equal(r.headers['content-type'], c.type, what);
    assert.equal(Number(r.headers['content-length']), r.body.length, what);
    const original = file(c.file || c.path.slice(1));
    const body = c.encoding === 'br' ? brotliDecompressSync(r.body) : c.encoding === 'gzip' ? gunzipSync(r.body) : r.body;
    assert.ok(body.equals(original), `${what}: the body is the file`);
    if (c.encoding) assert.ok(r.body.length < original.length, `${what}: smaller than the file`);
    // A compressed copy makes the answer depend on Accept-Encoding; a picture has none.
    assert.equal(r.headers.vary, c.type === 'image/jpeg' ? undefined : 'Accept-Encoding', what);
    const etag = r.headers.etag;
    assert.match(etag, /^"[0-9a-f]{16}(-br|-gzip)?"$/, `${what}: a strong tag`);
    const other = tags.get(`${c.path}:${c.encoding}`);
    if (other) assert.equal(etag, other, `${what}: the same answer has the same tag`);
    tags.set(`${c.path}:${c.encoding}`, etag);

    const again = await get(c.path, { ...headers, 'If-None-Match': etag });
    assert.equal(again.status, 304, `${what}: unchanged`);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers.etag, etag);
    const weak = await get(c.path, { ...headers, 'If-None-Match': `"0000000000000000", W/${etag}` });
    assert.equal(weak.status, 304, `${what}: a weak or listed tag matches too`);
    const stale = await get(c.path, { ...headers, 'If-None-Match': '"0000000000000000"' });
    assert.equal(stale.status, 200, `${what}: another tag gets the file`);
  }
  assert.notEqual(tags.get('/wavelorn.js:br'), tags.get('/wavelorn.js:undefined'), 'each encoding has its own tag');
  assert.notEqual(tags.get('/wavelorn.js:br'), tags.get('/wavelorn.js:gzip'));

  const head = await get('/wavelorn.wasm', { 'Accept-Encoding': 'br' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0, 'HEAD sends no body');
  assert.equal(Number(head.headers['content-length']), file('wavelorn.wasm.br').length);
  for (const [path, status] of [['/nothing-here.js', 404], ['/%2e%2e/%2e%2e/etc/passwd', 404], ['/%E0%A4%A', 400]])
    assert.equal((await get(path)).status, status, path);
  assert.equal((await get('/wavelorn.js', {}, 'POST')).status, 405);
});

// ---- the browser --------------------------------------------------------------------------------

async function shot(name) {
  const file = join(shots, `${name}.png`);
  const png = await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
  return decodePng(png);
}

test('the launch picture is up before the wasm arrives, and the first frame lands on it', async () => {
  browser = await launchPhone();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => pageErrors.push(e.message));
  probe = await Probe.on(page);
  let release;
  holdWasm = { promise: new Promise((r) => (release = r)) };
  log = [];
  await page.goto(`http://127.0.0.1:${port}/`);
  await probe.until('the launch picture', `(() => {
    const img = document.getElementById('launch');
    return img.complete && img.naturalWidth > 0 && !document.getElementById('loading').hidden;
  })()`);
  const pic = await probe.value(`(() => {
    const img = document.getElementById('launch');
    const r = img.getBoundingClientRect();
    return { src: img.currentSrc, x: r.x, y: r.y, w: r.width, h: r.height, visible: getComputedStyle(img).display };
  })()`);
  assert.equal(sent('/wavelorn.wasm').length, 0, 'the wasm is still held at the server');
  assert.equal(await probe.value('!!(window.Module && Module.wavelornPage && Module.wavelornPage.firstFrameMs)'), false);
  assert.match(pic.src, /\/assets\/splashscreen@2x\.jpg$/, 'twice the density draws the "@2x" picture');
  assert.equal(pic.visible, 'block');
  // Where the game puts its background on this screen, worked out here from the screen alone.
  const { width, height } = PHONE.viewport;
  const s = Math.min((width * PHONE.deviceScaleFactor) / 480, (height * PHONE.deviceScaleFactor) / 320) / PHONE.deviceScaleFactor;
  const expected = { x: width / 2 - 346.5 * s, y: height / 2 - 180 * s, w: 693 * s, h: 360 * s };
  for (const k of ['x', 'y', 'w', 'h']) assert.ok(Math.abs(pic[k] - expected[k]) < 0.02, `launch picture ${k}: ${pic[k]} for ${expected[k]}`);
  await pause(300);
  const before = await shot('delivery-1-launch-picture');

  release();
  holdWasm = null;
  const st = await probe.waitForState('the first frame', () => true, 60000);
  const after = await shot('delivery-2-first-frame');
  assert.equal(await probe.value("document.getElementById('loading').hidden"), true, 'the cover went with the first frame');
  // The game's own numbers agree with the picture's place, in pixels of the canvas.
  assert.ok(Math.abs(st.area.offsetX - 106.5 * st.area.scale - expected.x * PHONE.deviceScaleFactor) < 0.05);
  assert.ok(Math.abs(st.area.offsetY - 20 * st.area.scale - expected.y * PHONE.deviceScaleFactor) < 0.05);
  assert.ok(st.objects.some((o) => o.image === 'splashscreen.jpg'), 'the splash is drawn');
  // Drawn in place: the two screenshots are closest unshifted, and close. The bottom fifth, where
  // the loading bar may have shown, is left out.
  const region = [0, 0, before.width, Math.round(before.height * 0.8)];
  const at = (dx, dy) => comparePictures(before, after, { dx, dy, region }).meanDifference;
  const still = at(0, 0);
  const shifted = [[1, 0], [-1, 0], [0, 1], [0, -1]].map(([dx, dy]) => at(dx, dy));
  console.log(`launch picture against the first frame: mean difference ${still.toFixed(2)} unshifted, ` +
    `${shifted.map((d) => d.toFixed(2)).join(' / ')} a pixel off`);
  assert.ok(still < 3, `the first frame looks like the launch picture (mean difference ${still})`);
  for (const d of shifted) assert.ok(still < d, 'and sits exactly on it, not a pixel off');
});

async function offlineStatus() {
  return probe.value(`new Promise((done) => {
    const c = new MessageChannel();
    c.port1.onmessage = (e) => done(e.data);
    navigator.serviceWorker.controller.postMessage({ type: 'status' }, [c.port2]);
    setTimeout(() => done(null), 2000);
  })`);
}

test('after one visit the game starts offline', async () => {
  await probe.waitForState('the title', live('title'), 60000);
  await probe.until('the page in the worker\'s hands', 'navigator.serviceWorker.controller !== null', 30000);
  // The rest is fetched once the title is live; then every file the game needs is kept.
  let status = null;
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    status = await offlineStatus();
    if (status && status.done) break;
    await pause(500);
  }
  assert.ok(status && status.done, `the offline copy is complete (${JSON.stringify(status)})`);
  assert.equal(status.cache, `wavelorn-${buildId}`);
  const twice = [...new Set(log.filter((r) => r.status === 200).map((r) => r.path))].filter((p) => sent(p).length > 1);
  assert.deepEqual(twice, [], 'no file was downloaded twice');
  // The "1x" launch picture is not for this screen and was not fetched.
  assert.equal(sent('/assets/splashscreen.jpg').length, 0);

  await stopServer();
  try {
    await page.reload();
    const st = await probe.waitForState('the title with no server', live('title'), 60000);
    assert.equal(st.scene, 'title');
    await shot('delivery-3-offline');
  } finally {
    await startServer();
  }
});

test('a new version takes charge and its old cache goes', async () => {
  const first = buildId;
  const second = await restage('second');
  assert.notEqual(second, first);
  log = [];
  const pageBuild = "document.querySelector('meta[name=wavelorn-build]') && document.querySelector('meta[name=wavelorn-build]').content";
  const versions = `navigator.serviceWorker.getRegistration().then((r) => caches.keys().then((k) => JSON.stringify({
    page: ${pageBuild}, caches: k, active: r && r.active && r.active.state, waiting: !!(r && r.waiting) })))`;
  // The running version asks for news at its start (and the browser does after a navigation); the
  // test asks once more, as a later start would. The new worker installs and takes charge.
  await page.reload();
  // The worker's caches are "wavelorn-<build>"; the page's loader keeps its checked files apart.
  const workers = "caches.keys().then((k) => k.filter((n) => n.startsWith('wavelorn-')))";
  const onlyNew = `${workers}.then((k) => k.length === 1 && k[0] === ${JSON.stringify('wavelorn-' + second)})`;
  for (let i = 0; i < 20 && !(await probe.value(onlyNew)); i++) {
    await probe.value('navigator.serviceWorker.getRegistration().then((r) => r && r.update()).then(() => true, () => false)');
    await probe.until('the old cache gone', onlyNew, 3000).catch(() => null);
  }
  assert.equal(await probe.value(onlyNew), true, `the new version took charge: ${await probe.value(versions)}`);
  await page.reload();
  await probe.until('the new version running', `(${pageBuild}) === ${JSON.stringify(second)}`, 60000)
    .catch(async (e) => { throw new Error(`${e.message}: ${await probe.value(versions)}`); });
  const st = await probe.waitForState('the title of the new version', live('title'), 60000);
  assert.equal(st.scene, 'title');
  assert.deepEqual(await probe.value(workers), [`wavelorn-${second}`], 'only the new version\'s cache is left');
  const controller = await probe.value('navigator.serviceWorker.controller.scriptURL');
  assert.match(controller, /\/sw\.js$/);
  // Only what changed came again: the page (and the worker itself), not the game's big files.
  for (const big of ['/wavelorn.wasm', '/wavelorn.data', '/wavelorn.js'])
    assert.equal(sent(big).length, 0, `${big} was taken over from the old cache`);
  assert.ok(sent('/').length >= 1, 'the new page was fetched');
  await shot('delivery-4-new-version');
});

test('the pages raised no script errors', () => {
  assert.deepEqual(pageErrors, []);
});
