// Draws the page's icons (home screen, browser tab, loading cover): a friendly fish in a sea-blue
// tile, rendered with 4 x 4 samples a pixel and written as PNG with nothing but Node's zlib.
// Usage: node make_icons.mjs OUTDIR
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const rgb = (hex) => [parseInt(hex.slice(1, 3), 16), parseInt(hex.slice(3, 5), 16), parseInt(hex.slice(5, 7), 16)];
const SEA_TOP = rgb('#48c3ec');
const SEA_BOTTOM = rgb('#0b5c8f');
const BODY = rgb('#ff9f1c');
const BELLY = rgb('#ffd23f');
const FIN = rgb('#ff7a1c');
const LINE = rgb('#5a2a00');
const WHITE = rgb('#ffffff');
const PUPIL = rgb('#1b1b2f');

// Signed distances (negative inside), in units of the icon's side.
const ellipse = (x, y, cx, cy, rx, ry) => (Math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * Math.min(rx, ry);
const circle = (x, y, cx, cy, r) => Math.hypot(x - cx, y - cy) - r;
function polygon(x, y, pts) {
  let d = Infinity;
  let inside = false;
  for (let i = 0, j = pts.length - 1; i < pts.length; j = i++) {
    const [ax, ay] = pts[j];
    const [bx, by] = pts[i];
    const ex = bx - ax;
    const ey = by - ay;
    const t = Math.max(0, Math.min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)));
    d = Math.min(d, Math.hypot(x - ax - t * ex, y - ay - t * ey));
    if ((ay > y) !== (by > y) && x < ((bx - ax) * (y - ay)) / (by - ay) + ax) inside = !inside;
  }
  return inside ? -d : d;
}
function roundedSquare(x, y, r) {
  const qx = Math.abs(x - 0.5) - (0.5 - r);
  const qy = Math.abs(y - 0.5) - (0.5 - r);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}

const OUTLINE = 0.022;
// A filled shape with a dark outline: the colour at this sample, or null outside.
const outlined = (d, fill) => (d < -OUTLINE ? fill : d < 0 ? LINE : null);

// The colour and coverage of one sample; `inset` shrinks the fish for the maskable icon's safe zone.
function sample(x, y, full, inset) {
  if (!full && roundedSquare(x, y, 0.22) > 0) return null;
  const sea = SEA_TOP.map((c, i) => c + (SEA_BOTTOM[i] - c) * y);
  // The fish is drawn in its own frame, centred, so the maskable icon can shrink it.
  const fx = (x - 0.5) / inset + 0.5;
  const fy = (y - 0.5) / inset + 0.5;
  const layers = [
    () => outlined(circle(fx, fy, 0.2, 0.3, 0.045), sea.map((c) => c + (255 - c) * 0.35)),
    () => outlined(circle(fx, fy, 0.27, 0.18, 0.028), sea.map((c) => c + (255 - c) * 0.35)),
    () => outlined(polygon(fx, fy, [[0.66, 0.53], [0.9, 0.34], [0.86, 0.53], [0.9, 0.72]]), FIN),
    () => outlined(polygon(fx, fy, [[0.42, 0.4], [0.56, 0.26], [0.62, 0.4]]), FIN),
    () => {
      const d = ellipse(fx, fy, 0.46, 0.53, 0.27, 0.19);
      if (d >= 0) return null;
      if (d > -OUTLINE) return LINE;
      return ellipse(fx, fy, 0.44, 0.62, 0.2, 0.08) < 0 ? BELLY : BODY;
    },
    () => (circle(fx, fy, 0.34, 0.48, 0.055) < 0 ? (circle(fx, fy, 0.325, 0.485, 0.028) < 0 ? PUPIL : WHITE) : null),
    () => (Math.abs(circle(fx, fy, 0.3, 0.55, 0.07)) < OUTLINE / 2 && fy > 0.58 ? LINE : null),
  ];
  let colour = sea;
  for (const layer of layers) colour = layer() || colour;
  return colour;
}

function render(size, full, inset) {
  const n = 4;
  const px = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; py++) {
    for (let qx = 0; qx < size; qx++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const c = sample((qx + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, full, inset);
          if (!c) continue;
          r += c[0];
          g += c[1];
          b += c[2];
          a++;
        }
      }
      const o = (py * size + qx) * 4;
      if (a) {
        px[o] = Math.round(r / a);
        px[o + 1] = Math.round(g / a);
        px[o + 2] = Math.round(b / a);
      }
      px[o + 3] = Math.round((255 * a) / (n * n));
    }
  }
  return png(size, size, px);
}

const CRC = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(buf) {
  let c = -1;
  for (const byte of buf) c = CRC[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function png(w, h, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 6; // RGBA
  const rows = Buffer.alloc(h * (w * 4 + 1));
  for (let y = 0; y < h; y++) rgba.copy(rows, y * (w * 4 + 1) + 1, y * w * 4, (y + 1) * w * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const out = process.argv[2];
if (!out) {
  console.error('usage: node make_icons.mjs OUTDIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
writeFileSync(join(out, 'icon-180.png'), render(180, true, 1));
writeFileSync(join(out, 'icon-192.png'), render(192, false, 1));
writeFileSync(join(out, 'icon-512.png'), render(512, false, 1));
// Launchers cut maskable icons to their own shape: full bleed, the fish inside the safe circle.
writeFileSync(join(out, 'icon-maskable-512.png'), render(512, true, 0.78));
