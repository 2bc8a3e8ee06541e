// The site's pictures are recompressed for the wire (web/optimise_pictures.sh); a child must see
// exactly the pictures the art generator drew. Every PNG of the built site is decoded beside its
// source with the same decoder (netpbm's pngtopam, on libpng) and compared pixel for pixel as
// RGBA, whatever colour type and bit depth each file uses; every other file is the source's own
// bytes; the list the page checks downloads against names each served file's length and hash.
// A first group of cases shows the comparison itself tells a changed pixel from a changed format.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const buildWeb = resolve(here, '../../build-web');
const site = process.env.WAVELORN_WEB_SITE || join(buildWeb, 'game/site');

// The generated assets the site was built from, as the build was configured.
function sourceAssets() {
  const cache = readFileSync(join(buildWeb, 'game/CMakeCache.txt'), 'utf8');
  const m = /^WAVELORN_WEB_ASSETS:[A-Z]+=(.*)$/m.exec(cache);
  assert.ok(m, 'the build names its assets folder');
  return m[1].trim();
}

// ---- decoding through pngtopam into RGBA at 16 bits a sample --------------------------------

function run(cmd, args) {
  return new Promise((ok, fail) => {
    execFile(cmd, args, { encoding: 'buffer', maxBuffer: 1 << 28 }, (err, stdout, stderr) => {
      if (err) fail(new Error(`${cmd} ${args.join(' ')}: ${stderr.toString() || err.message}`));
      else ok(stdout);
    });
  });
}

// A PAM of any depth (gray, gray + alpha, RGB, RGB + alpha) and maxval, as RGBA samples scaled to
// 0-65535: exact for every maxval of a PNG (1, 3, 15, 255, 65535 all divide 65535).
function pamToRgba(buf) {
  const end = buf.indexOf('ENDHDR\n');
  assert.ok(buf.subarray(0, 3).toString() === 'P7\n' && end > 0, 'a PAM');
  const head = {};
  for (const line of buf.subarray(3, end).toString('latin1').split('\n')) {
    const [key, value] = line.split(' ');
    if (key) head[key] = value;
  }
  const width = +head.WIDTH;
  const height = +head.HEIGHT;
  const depth = +head.DEPTH;
  const maxval = +head.MAXVAL;
  assert.equal(65535 % maxval, 0, `maxval ${maxval}`);
  const scale = 65535 / maxval;
  const wide = maxval > 255;
  const data = buf.subarray(end + 7);
  const n = width * height;
  assert.equal(data.length, n * depth * (wide ? 2 : 1), 'whole pixel data');
  const sample = wide ? (i) => data.readUInt16BE(i * 2) : (i) => data[i];
  const out = new Uint16Array(n * 4);
  const colour = depth >= 3;
  const alpha = depth === 2 || depth === 4;
  for (let p = 0; p < n; p++) {
    const at = p * depth;
    const r = sample(at) * scale;
    out[p * 4] = r;
    out[p * 4 + 1] = colour ? sample(at + 1) * scale : r;
    out[p * 4 + 2] = colour ? sample(at + 2) * scale : r;
    out[p * 4 + 3] = alpha ? sample(at + depth - 1) * scale : 65535;
  }
  return { width, height, data: out };
}

async function decode(file) {
  return pamToRgba(await run('pngtopam', ['-alphapam', file]));
}

// Where two decoded pictures first differ, or null when every pixel is the same.
function firstDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
  for (let i = 0; i < a.data.length; i++) {
    if (a.data[i] !== b.data[i]) {
      const p = i >> 2;
      return `pixel (${p % a.width}, ${Math.floor(p / a.width)}) channel ${i & 3}: ${a.data[i]} against ${b.data[i]}`;
    }
  }
  return null;
}

async function samePixels(a, b) {
  const [da, db] = await Promise.all([decode(a), decode(b)]);
  return firstDifference(da, db);
}

// ---- the comparison, on small pictures written for it ----------------------------------------

const scratch = mkdtempSync(join(tmpdir(), 'wavelorn-pictures-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

// A PNG from RGBA rows through netpbm (pamtopng keeps RGB_ALPHA as a colour type 6 PNG).
function writePng(name, width, height, rgba, { tuple = 'RGB_ALPHA' } = {}) {
  const depth = { RGB_ALPHA: 4, RGB: 3, GRAYSCALE: 1 }[tuple];
  const body = Buffer.alloc(width * height * depth);
  for (let p = 0; p < width * height; p++) {
    for (let c = 0; c < depth; c++) body[p * depth + c] = rgba[p * 4 + (tuple === 'GRAYSCALE' ? 0 : c)];
  }
  const head = `P7\nWIDTH ${width}\nHEIGHT ${height}\nDEPTH ${depth}\nMAXVAL 255\nTUPLTYPE ${tuple}\nENDHDR\n`;
  const pam = join(scratch, `${name}.pam`);
  writeFileSync(pam, Buffer.concat([Buffer.from(head), body]));
  const png = join(scratch, `${name}.png`);
  writeFileSync(png, execFileSync('pamtopng', [pam]));
  return png;
}

test('the comparison tells a changed pixel from the same pixels in another format', async () => {
  const w = 64;
  const h = 40;
  // Few colours, a soft edge and a fully transparent pixel whose colour still counts (the game's
  // textures are filtered, so a transparent pixel's colour bleeds into its neighbours).
  const base = new Uint8Array(w * h * 4);
  for (let p = 0; p < w * h; p++) base.set(p % 3 ? [200, 40, 90, 255] : [10, 120, 250, 255], p * 4);
  base.set([200, 40, 90, 128], 7 * 4);
  base.set([33, 66, 99, 0], 12 * 4);
  const opaqueGray = new Uint8Array(w * h * 4);
  for (let p = 0; p < w * h; p++) opaqueGray.set(p % 2 ? [77, 77, 77, 255] : [180, 180, 180, 255], p * 4);
  const changed = (pixels, p, c, v) => {
    const copy = Uint8Array.from(pixels);
    copy[p * 4 + c] = v;
    return copy;
  };

  const source = writePng('source', w, h, base);
  const palette = join(scratch, 'palette.png');
  execFileSync('optipng', ['-o2', '-quiet', '-out', palette, source]);
  const gray = writePng('gray', w, h, opaqueGray);
  const cases = [
    ['the same file', source, source, true],
    ['optipng\'s palette of the same pixels', source, palette, true],
    ['gray as RGBA and as a gray PNG', gray, writePng('gray8', w, h, opaqueGray, { tuple: 'GRAYSCALE' }), true],
    ['gray as RGBA and as RGB', gray, writePng('gray-rgb', w, h, opaqueGray, { tuple: 'RGB' }), true],
    ['one colour channel one step off', source, writePng('red', w, h, changed(base, 20, 0, 201)), false],
    ['a soft edge made opaque', source, writePng('edge', w, h, changed(base, 7, 3, 255)), false],
    ['a transparent pixel of another colour', source, writePng('clear', w, h, changed(base, 12, 2, 100)), false],
    ['another size', source, writePng('size', w - 1, h, base.subarray(0, (w - 1) * h * 4)), false],
  ];
  for (const [what, a, b, same] of cases) {
    const difference = await samePixels(a, b);
    assert.equal(difference === null, same, `${what}: ${difference}`);
  }
  // The palette case is one: optipng did change the colour type there (IHDR's byte 25).
  assert.notEqual(readFileSync(palette)[25], readFileSync(source)[25], 'optipng wrote another colour type');
});

// ---- the built site against its sources -------------------------------------------------------

test('every picture of the site decodes to its source\'s pixels; the list names the served files', async () => {
  const assets = sourceAssets();
  const catalogue = JSON.parse(readFileSync(join(site, 'assets.json'), 'utf8')).files;
  const names = Object.keys(catalogue);
  assert.ok(names.length > 100, 'the site lists its files');
  const totals = { png: [0, 0], other: [0, 0] };
  let smaller = 0;
  const failures = [];
  const check = async (name) => {
    const served = join(site, 'assets', name);
    const source = join(assets, name);
    const bytes = readFileSync(served);
    const [length, hash] = catalogue[name];
    if (bytes.length !== length) failures.push(`${name}: ${bytes.length} bytes, listed ${length}`);
    const sha = createHash('sha256').update(bytes).digest('hex').slice(0, hash.length);
    if (sha !== hash) failures.push(`${name}: hash ${sha}, listed ${hash}`);
    const original = readFileSync(source);
    const kind = name.endsWith('.png') ? 'png' : 'other';
    totals[kind][0] += original.length;
    totals[kind][1] += bytes.length;
    if (kind === 'other') {
      if (!bytes.equals(original)) failures.push(`${name}: not the source's bytes`);
      return;
    }
    if (bytes.length > original.length) failures.push(`${name}: ${bytes.length} bytes, larger than its source`);
    if (bytes.equals(original)) return;
    smaller++;
    const difference = await samePixels(source, served);
    if (difference) failures.push(`${name}: ${difference}`);
  };
  const queue = [...names];
  const workers = Array.from({ length: Math.max(2, availableParallelism()) }, async () => {
    while (queue.length) await check(queue.shift());
  });
  await Promise.all(workers);
  console.log(`site pictures: PNG ${totals.png[0]} -> ${totals.png[1]} bytes (${smaller} recompressed), ` +
    `other files ${totals.other[1]} bytes, all ${totals.png[0] + totals.other[0]} -> ${totals.png[1] + totals.other[1]}`);
  assert.deepEqual(failures, []);
});
