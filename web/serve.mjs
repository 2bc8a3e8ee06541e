// Serves a folder over HTTP on the loopback address only, for trying the browser build, for its
// tests and for the bench. Usage: node serve.mjs DIR [PORT]   (PORT 0 takes any free one).
//
// As a static host should: the build's precompressed "name.br" / "name.gz" beside a file are sent
// with Content-Encoding when Accept-Encoding allows them (Vary: Accept-Encoding), every answer has a
// strong ETag made from the file's contents, and If-None-Match is answered with 304.
//
// For the tests and the bench, serve() also takes options:
//   link: { bytesPerSecond, latencyMs }  one shared link for every connection: a single token
//         bucket paces all bodies, and each response waits latencyMs before its head goes out;
//   hold: (path) => Promise | undefined  called before a file is answered; the answer waits for it;
//   onResponse: (record) => void         told of every answer once it is sent (path, status,
//         encoding, bytes on the wire including the head, start and end in ms).
import { createHash } from 'node:crypto';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.txt': 'text/plain; charset=utf-8',
};

// The encodings a file may be sent in, best first, with the suffix of its precompressed copy.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// The q-value of each coding named in an Accept-Encoding header ("*" stands for the others).
export function acceptedEncodings(header) {
  const q = new Map();
  for (const part of String(header || '').split(',')) {
    const [token, ...params] = part.trim().toLowerCase().split(';');
    if (!token) continue;
    let weight = 1;
    for (const p of params) {
      const m = /^\s*q\s*=\s*([0-9.]+)\s*$/.exec(p);
      if (m) weight = Number(m[1]);
    }
    q.set(token, Number.isFinite(weight) ? weight : 0);
  }
  return q;
}

// The best coding that is both accepted and on disk, or null for the file as it is.
export function chooseEncoding(header, available) {
  const q = acceptedEncodings(header);
  let best = null;
  let bestQ = 0;
  for (const enc of ENCODINGS) {
    if (!available.includes(enc.name)) continue;
    const weight = q.has(enc.name) ? q.get(enc.name) : q.has('*') ? q.get('*') : 0;
    if (weight > bestQ) {
      best = enc;
      bestQ = weight;
    }
  }
  return best;
}

// A file's tag: the first 16 hex digits of its SHA-256, the same the build lists for the service
// worker. Worked out once per file version (size and modification time).
const tags = new Map();
export function contentTag(file, info) {
  const known = tags.get(file);
  if (known && known.size === info.size && known.mtimeMs === info.mtimeMs) return known.tag;
  const tag = createHash('sha256').update(readFileSync(file)).digest('hex').slice(0, 16);
  tags.set(file, { size: info.size, mtimeMs: info.mtimeMs, tag });
  return tag;
}

// If-None-Match compares tags weakly: W/"x" matches "x", and "*" matches anything.
function matches(header, etag) {
  if (!header) return false;
  const bare = (t) => t.trim().replace(/^W\//, '');
  return header.split(',').some((t) => bare(t) === '*' || bare(t) === etag);
}

// One link shared by every connection: a token bucket at bytesPerSecond, taken in arrival order.
export class Link {
  constructor(bytesPerSecond) {
    this.rate = bytesPerSecond;
    this.burst = Math.max(1, Math.round(bytesPerSecond / 50));
    this.tokens = this.burst;
    this.last = performance.now();
    this.queue = Promise.resolve();
  }

  take(n) {
    const turn = this.queue.then(async () => {
      let need = n;
      while (need > 0) {
        const now = performance.now();
        this.tokens = Math.min(this.burst, this.tokens + ((now - this.last) * this.rate) / 1000);
        this.last = now;
        const used = Math.min(need, this.tokens);
        this.tokens -= used;
        need -= used;
        if (need > 0) {
          const wait = (Math.min(need, this.burst) * 1000) / this.rate;
          await new Promise((r) => setTimeout(r, Math.max(1, wait)));
        }
      }
    });
    this.queue = turn;
    return turn;
  }
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Sends a file's bytes through the link, a slice at a time, minding the socket's back-pressure.
async function pipeThrough(link, file, res, stats) {
  const stream = createReadStream(file, { highWaterMark: 16 * 1024 });
  for await (const chunk of stream) {
    for (let at = 0; at < chunk.length; at += 4096) {
      const slice = chunk.subarray(at, at + 4096);
      await link.take(slice.length);
      if (res.destroyed) {
        stream.destroy();
        return;
      }
      stats.bytes += slice.length;
      if (!res.write(slice)) await new Promise((r) => res.once('drain', r).once('close', r));
    }
  }
  res.end();
}

export function serve(dir, port = 0, options = {}) {
  const root = resolve(dir);
  const link = options.link ? new Link(options.link.bytesPerSecond) : null;
  const latency = options.link ? options.link.latencyMs || 0 : 0;
  // Bytes sent so far over the shaped link (heads estimated), for the bench to read at any moment.
  const stats = { bytes: 0 };

  async function answer(req, res) {
    const start = performance.now();
    const sock = req.socket;
    const sentBefore = sock.bytesWritten;
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      path = null;
    }
    const record = { path, method: req.method, status: 0, encoding: null, bytes: 0, start, end: 0 };
    res.once('close', () => {
      record.end = performance.now();
      record.bytes = sock.bytesWritten - sentBefore;
      record.complete = res.writableFinished;
      if (options.onResponse) options.onResponse(record);
    });
    if (options.hold && path) await options.hold(path);
    if (latency) await pause(latency);

    const finish = async (status, headers, file) => {
      record.status = status;
      const head = Object.entries(headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 20);
      if (link) await link.take(head);
      stats.bytes += head;
      res.writeHead(status, headers);
      if (!file || req.method === 'HEAD') res.end();
      else if (link) await pipeThrough(link, file, res, stats);
      else createReadStream(file).pipe(res);
    };

    if (path === null || path.includes('\0')) return finish(400, { 'Content-Type': 'text/plain' });
    if (req.method !== 'GET' && req.method !== 'HEAD') return finish(405, { Allow: 'GET, HEAD' });
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    let info = null;
    try {
      info = (file === root || file.startsWith(root + sep)) && statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) return finish(404, { 'Content-Type': 'text/plain', 'Content-Length': 0 });

    const available = ENCODINGS.filter((e) => {
      try {
        return statSync(file + e.suffix).isFile();
      } catch {
        return false;
      }
    }).map((e) => e.name);
    const enc = chooseEncoding(req.headers['accept-encoding'], available);
    const body = enc ? file + enc.suffix : file;
    const size = enc ? statSync(body).size : info.size;
    const etag = `"${contentTag(file, info)}${enc ? '-' + enc.name : ''}"`;
    record.encoding = enc ? enc.name : null;
    // Files keep their names from one version to the next, so every use asks again; the answer is
    // a 304 of a few hundred bytes while nothing changed. Offline play is the service worker's.
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
    };
    if (available.length) headers.Vary = 'Accept-Encoding';
    if (matches(req.headers['if-none-match'], etag)) return finish(304, headers);
    if (enc) headers['Content-Encoding'] = enc.name;
    headers['Content-Length'] = size;
    return finish(200, headers, body);
  }

  const server = createServer((req, res) => {
    answer(req, res).catch(() => res.destroy());
  });
  server.stats = stats;
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2];
  if (!dir) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(process.argv[3] ?? 8080));
  console.log(`Serving ${resolve(dir)} at http://127.0.0.1:${server.address().port}/`);
}
