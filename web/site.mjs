// Finishes a staged site (web/stage_site.cmake calls it once every file is in place):
//   1. names the version: a build id made from the contents of every file (and an optional label),
//      written into the page ("@BUILD_ID@") and into build-id.txt; tells the page which scale
//      variants of the launch picture there are ("@LAUNCH_VARIANTS@");
//   2. writes the service worker from web/sw.js.in with the list of every file of the site and its
//      tag (the first 16 hex digits of its SHA-256, which web/serve.mjs sends as the ETag);
//   3. writes "name.br" and "name.gz" beside every file that compresses (scripts, wasm, page,
//      manifest, the packed data, sounds, fonts…), kept only when smaller by at least 5 %.
//
// Usage: node site.mjs SITE_DIR SW_TEMPLATE [--cache DIR] [--label TEXT]
// --cache keeps compressed copies by content, so an unchanged file is not compressed again.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import { extname, join, relative, sep } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants as Z, gzip } from 'node:zlib';

const brotliAsync = promisify(brotliCompress);
const gzipAsync = promisify(gzip);

export const COMPRESSIBLE = new Set([
  '.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.svg', '.txt', '.xml',
  '.wav', '.ttf', '.otf', '.ico',
]);
const TEXT = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.svg', '.txt', '.xml']);
// Brotli's best setting costs about 2 s a megabyte; above this size the next one down loses < 1 %.
const BEST_UP_TO = 8 * 1024 * 1024;

export const tagOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const isCopy = (f) => f.endsWith('.br') || f.endsWith('.gz');

// Every file under `dir` but the compressed copies, as paths with "/" relative to it, sorted.
export function siteFiles(dir) {
  const out = [];
  const walk = (d) => {
    for (const e of readdirSync(d, { withFileTypes: true })) {
      const p = join(d, e.name);
      if (e.isDirectory()) walk(p);
      else if (e.isFile() && !isCopy(e.name)) out.push(relative(dir, p).split(sep).join('/'));
    }
  };
  walk(dir);
  return out.sort();
}

async function compressed(bytes, ext, kind, cacheDir, used) {
  const key = `${createHash('sha256').update(bytes).digest('hex')}.${kind}`;
  used.add(key);
  const cached = cacheDir && join(cacheDir, key);
  if (cached && existsSync(cached)) return readFileSync(cached);
  const out =
    kind === 'br'
      ? await brotliAsync(bytes, {
          params: {
            [Z.BROTLI_PARAM_QUALITY]: bytes.length <= BEST_UP_TO ? 11 : 9,
            [Z.BROTLI_PARAM_LGWIN]: 24,
            [Z.BROTLI_PARAM_SIZE_HINT]: bytes.length,
            [Z.BROTLI_PARAM_MODE]: TEXT.has(ext) ? Z.BROTLI_MODE_TEXT : Z.BROTLI_MODE_GENERIC,
          },
        })
      : await gzipAsync(bytes, { level: 9 });
  if (cached) {
    mkdirSync(cacheDir, { recursive: true });
    writeFileSync(cached + '.tmp', out);
    renameSync(cached + '.tmp', cached);
  }
  return out;
}

// Writes the .br and .gz copies of every compressible file of `dir`; stale copies are removed.
export async function precompress(dir, cacheDir = null) {
  const jobs = [];
  const used = new Set();
  for (const f of siteFiles(dir)) {
    const file = join(dir, ...f.split('/'));
    for (const kind of ['br', 'gz']) {
      const copy = `${file}.${kind}`;
      if (existsSync(copy)) unlinkSync(copy);
    }
    const ext = extname(f).toLowerCase();
    if (!COMPRESSIBLE.has(ext)) continue;
    const bytes = readFileSync(file);
    for (const kind of ['br', 'gz']) {
      jobs.push(
        compressed(bytes, ext, kind, cacheDir, used).then((out) => {
          if (out.length <= bytes.length * 0.95) writeFileSync(`${file}.${kind}`, out);
        }),
      );
    }
  }
  await Promise.all(jobs);
  // Copies of files no longer in the site are dropped, so the cache holds one build's worth.
  if (cacheDir && existsSync(cacheDir))
    for (const name of readdirSync(cacheDir)) if (!used.has(name)) unlinkSync(join(cacheDir, name));
}

// Names the version, writes the service worker and build-id.txt, then the compressed copies.
export async function finishSite(dir, template, { cacheDir = null, label = '' } = {}) {
  for (const stale of ['sw.js', 'build-id.txt']) if (existsSync(join(dir, stale))) unlinkSync(join(dir, stale));
  const files = siteFiles(dir);
  // The worker's own code is part of the version: a change to it starts a new cache.
  const digest = createHash('sha256').update(`label:${label}\n`).update(readFileSync(template));
  for (const f of files) digest.update(`${f}:${tagOf(readFileSync(join(dir, ...f.split('/'))))}\n`);
  const buildId = digest.digest('hex').slice(0, 16);

  const page = join(dir, 'index.html');
  // The scale variants of the launch picture there are, for the page to pick from as the game does.
  const launch = files
    .map((f) => /^assets\/splashscreen(@[24]x)?\.jpg$/.exec(f))
    .filter(Boolean)
    .map((m) => m[1] || '');
  if (existsSync(page)) {
    const html = readFileSync(page, 'utf8').split('@BUILD_ID@').join(buildId);
    writeFileSync(page, html.split('@LAUNCH_VARIANTS@').join(JSON.stringify(launch)));
  }
  writeFileSync(join(dir, 'build-id.txt'), `${buildId}\n`);

  // The page is kept under the folder's own address ("./"), which is how it is opened.
  const listed = siteFiles(dir).map((f) => [f === 'index.html' ? './' : f, tagOf(readFileSync(join(dir, ...f.split('/'))))]);
  const sw = readFileSync(template, 'utf8')
    .split('@BUILD_ID@').join(buildId)
    .split('@FILES@').join(listed.map(([f, t]) => `\n  [${JSON.stringify(f)}, ${JSON.stringify(t)}]`).join(',') + '\n');
  writeFileSync(join(dir, 'sw.js'), sw);
  await precompress(dir, cacheDir);
  return { buildId, files: listed };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const opt = (name) => {
    const i = args.indexOf(name);
    if (i < 0) return null;
    const v = args[i + 1];
    args.splice(i, 2);
    return v;
  };
  const cacheDir = opt('--cache');
  const label = opt('--label') || '';
  const [dir, template] = args;
  if (!dir || !template || !statSync(dir).isDirectory()) {
    console.error('usage: node site.mjs SITE_DIR SW_TEMPLATE [--cache DIR] [--label TEXT]');
    process.exit(2);
  }
  const t0 = Date.now();
  const { buildId, files } = await finishSite(dir, template, { cacheDir, label });
  console.log(`Site ${buildId}: ${files.length} files, compressed in ${Date.now() - t0} ms`);
}
