// Pictures decoded by the browser in a worker of the page, so that the main thread of a phone only
// copies the pixels and uploads them. The picture decoder (engine/sdl/picture_decoder.cpp) asks
// for a picture when the game first wants it; the file's bytes, read from /assets, go to the
// worker, which decodes them with the browser's own decoder (createImageBitmap, neither
// premultiplied nor converted between colour spaces) and sends back the straight RGBA pixels.
// The decoder takes them once they are there and decodes with its own libraries otherwise: no
// worker or OffscreenCanvas, a decode error, a picture drawn before the worker is done with it.
// A PNG is read by the worker's own reader (the browser inflates, the worker unfilters: exactly
// libpng's pixels, transparency included), a JPEG, and a PNG that reader leaves alone, through
// createImageBitmap and a 2D canvas. A 2D canvas keeps its pixels premultiplied, which would round
// off the colour of half-transparent ones, so only opaque pictures come back that way; with
// "?pictures=all" the worker's reader is not used and pictures with transparency go through a
// WebGL texture in the worker instead (neither premultiplied nor converted: the same pixels),
// which shares the GPU with the game's own canvas and held up more frames of a crossfade than it
// saved.
//
// "?pictures=page" in the address leaves every picture to the decoder's own libraries.
Module['wavelornPictures'] = {
  worker: null,
  off: false, // no worker to be had (or it broke): nothing is asked of it
  straight: /[?&]pictures=all(&|$)/.test(location.search), // transparent ones through WebGL too
  nextId: 0,
  jobs: {}, // full path -> {id, state: 'working' | 'ready' | 'failed', width, height, pixels}
  stats: { asked: 0, decoded: 0, refused: 0, taken: 0, dropped: 0 },

  source: function () {
    // Straight pixels of a picture with transparency, through a WebGL texture that is neither
    // premultiplied nor converted on its way in: null without WebGL here.
    var gl = null;
    var straight = function (bitmap) {
      if (gl === null) {
        try {
          gl = new OffscreenCanvas(1, 1).getContext('webgl', { premultipliedAlpha: false, antialias: false }) || false;
        } catch (e) {
          gl = false;
        }
      }
      if (!gl || gl.isContextLost()) return null;
      var w = bitmap.width, h = bitmap.height;
      var most = gl.getParameter(gl.MAX_TEXTURE_SIZE);
      if (w > most || h > most) return null;
      var tex = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, tex);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      var fb = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, tex, 0);
      var px = null;
      if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE) {
        px = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
      }
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(fb);
      gl.deleteTexture(tex);
      return px && gl.getError() === gl.NO_ERROR ? px : null;
    };
    // A PNG read here, byte for byte as the game's own decoder reads it (libpng through SDL_image,
    // no gamma, the palette and its transparency expanded, 1, 2 and 4-bit grey scaled to 8 bits):
    // the chunks are read, the image data inflated by the browser (DecompressionStream) and
    // unfiltered row by row into straight RGBA. Resolves to null for what it leaves to the game:
    // 16-bit channels, interlacing, grey or RGB with a transparent colour, anything malformed.
    var png = function (bytes) {
      var b = new Uint8Array(bytes);
      var sig = [137, 80, 78, 71, 13, 10, 26, 10];
      for (var i = 0; i < 8; i++) if (b[i] !== sig[i]) return Promise.resolve(null);
      var u32 = function (o) { return ((b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]) >>> 0; };
      var w = 0, h = 0, depth = 0, type = -1, interlace = 0, palette = null, trns = null, parts = [], size = 0;
      for (var at = 8; at + 12 <= b.length;) {
        var len = u32(at), kind = String.fromCharCode(b[at + 4], b[at + 5], b[at + 6], b[at + 7]);
        var data = at + 8;
        if (data + len + 4 > b.length) return Promise.resolve(null);
        if (kind === 'IHDR') {
          w = u32(data); h = u32(data + 4); depth = b[data + 8]; type = b[data + 9]; interlace = b[data + 12];
        } else if (kind === 'PLTE') {
          palette = b.subarray(data, data + len);
        } else if (kind === 'tRNS') {
          trns = b.subarray(data, data + len);
        } else if (kind === 'IDAT') {
          parts.push(b.subarray(data, data + len));
          size += len;
        } else if (kind === 'IEND') {
          break;
        }
        at = data + len + 4;
      }
      var channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
      if (!channels || !w || !h || interlace !== 0 || !size) return Promise.resolve(null);
      if (depth === 16 || (type !== 0 && type !== 3 && depth !== 8) || [1, 2, 4, 8].indexOf(depth) < 0) return Promise.resolve(null);
      if (trns && (type === 0 || type === 2)) return Promise.resolve(null);
      if (type === 3 && !palette) return Promise.resolve(null);
      var packed = new Uint8Array(size);
      for (var k = 0, o = 0; k < parts.length; k++) { packed.set(parts[k], o); o += parts[k].length; }
      var stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
      return new Response(stream).arrayBuffer().then(function (raw) {
        var src = new Uint8Array(raw);
        var rowBytes = Math.ceil((w * channels * depth) / 8);
        var bpp = Math.max(1, (channels * depth) >> 3);
        if (src.length < h * (rowBytes + 1)) return null;
        var prev = new Uint8Array(rowBytes), row = new Uint8Array(rowBytes);
        var out = new Uint8Array(w * h * 4);
        var entries = palette ? palette.length / 3 : 0;
        var scale = { 1: 255, 2: 85, 4: 17, 8: 1 }[depth];
        for (var y = 0; y < h; y++) {
          var f = src[y * (rowBytes + 1)], base = y * (rowBytes + 1) + 1, x;
          for (x = 0; x < rowBytes; x++) {
            var v = src[base + x], left = x >= bpp ? row[x - bpp] : 0, up = prev[x];
            if (f === 1) v += left;
            else if (f === 2) v += up;
            else if (f === 3) v += (left + up) >> 1;
            else if (f === 4) {
              var ul = x >= bpp ? prev[x - bpp] : 0, pp = left + up - ul;
              var pa = Math.abs(pp - left), pb = Math.abs(pp - up), pc = Math.abs(pp - ul);
              v += pa <= pb && pa <= pc ? left : pb <= pc ? up : ul;
            } else if (f !== 0) return null;
            row[x] = v & 255;
          }
          var d = y * w * 4;
          for (x = 0; x < w; x++, d += 4) {
            var s;
            if (depth < 8) {
              var bit = x * depth;
              s = (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
            } else {
              s = x * channels;
            }
            if (type === 3) {
              var index = depth < 8 ? s : row[s];
              if (index >= entries) return null;
              out[d] = palette[3 * index]; out[d + 1] = palette[3 * index + 1]; out[d + 2] = palette[3 * index + 2];
              out[d + 3] = trns && index < trns.length ? trns[index] : 255;
            } else if (type === 0) {
              var g = depth < 8 ? s * scale : row[s];
              out[d] = out[d + 1] = out[d + 2] = g; out[d + 3] = 255;
            } else if (type === 4) {
              out[d] = out[d + 1] = out[d + 2] = row[s]; out[d + 3] = row[s + 1];
            } else if (type === 2) {
              out[d] = row[s]; out[d + 1] = row[s + 1]; out[d + 2] = row[s + 2]; out[d + 3] = 255;
            } else {
              out[d] = row[s]; out[d + 1] = row[s + 1]; out[d + 2] = row[s + 2]; out[d + 3] = row[s + 3];
            }
          }
          var t = prev; prev = row; row = t;
        }
        return { width: w, height: h, pixels: out };
      }).catch(function () {
        return null;
      });
    };
    self.onmessage = function (e) {
      var m = e.data;
      var reply = function (r) {
        r.id = m.id;
        r.path = m.path;
        return r;
      };
      if (m.method === 'png' && m.type === 'image/png') {
        png(m.bytes).then(function (r) {
          if (r) self.postMessage(reply({ width: r.width, height: r.height, pixels: r.pixels.buffer }), [r.pixels.buffer]);
          else self.onmessage({ data: { id: m.id, path: m.path, type: m.type, bytes: m.bytes, straight: m.straight } });
        });
        return;
      }
      createImageBitmap(new Blob([m.bytes], { type: m.type }),
                        { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(function (bitmap) {
        var w = bitmap.width, h = bitmap.height;
        var g = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
        g.drawImage(bitmap, 0, 0);
        var px = g.getImageData(0, 0, w, h).data;
        for (var i = 3; i < px.length; i += 4) {
          if (px[i] !== 255) {
            // A 2D canvas keeps its pixels premultiplied: these come from WebGL, or not at all.
            px = m.straight ? straight(bitmap) : null;
            break;
          }
        }
        bitmap.close();
        if (!px) self.postMessage(reply({ refused: 'not opaque' }));
        else self.postMessage(reply({ width: w, height: h, pixels: px.buffer }), [px.buffer]);
      }).catch(function (err) {
        self.postMessage(reply({ refused: String(err && err.message || err) }));
      });
    };
  },

  start: function () {
    var p = Module['wavelornPictures'];
    if (p.worker || p.off) return p.worker;
    try {
      if (/[?&]pictures=page(&|$)/.test(location.search) || typeof Worker === 'undefined' ||
          typeof OffscreenCanvas === 'undefined' || typeof createImageBitmap === 'undefined') {
        throw new Error('no worker for pictures');
      }
      var url = URL.createObjectURL(new Blob(['(' + p.source.toString() + ')();'], { type: 'text/javascript' }));
      p.worker = new Worker(url);
    } catch (e) {
      p.off = true;
      return null;
    }
    p.worker.onmessage = function (e) {
      var d = e.data;
      var job = p.jobs[d.path];
      if (!job || job.id !== d.id) return; // let go meanwhile
      if (d.pixels) {
        job.state = 'ready';
        job.width = d.width;
        job.height = d.height;
        job.pixels = new Uint8Array(d.pixels);
        p.stats.decoded++;
      } else {
        job.state = 'failed';
        p.stats.refused++;
      }
    };
    p.worker.onerror = function () {
      // A worker that cannot run: what it had is decoded by the game itself.
      p.off = true;
      Object.keys(p.jobs).forEach(function (k) {
        if (p.jobs[k].state === 'working') p.jobs[k].state = 'failed';
      });
    };
    return p.worker;
  },

  // Hands the file's bytes to the worker; false when there is no worker or no such file.
  ask: function (path) {
    var p = Module['wavelornPictures'];
    if (p.jobs[path]) return p.jobs[path].state !== 'failed';
    var w = p.start();
    if (!w) return false;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return false;
    }
    if (bytes.byteOffset !== 0 || bytes.byteLength !== bytes.buffer.byteLength) bytes = bytes.slice();
    var id = ++p.nextId;
    p.jobs[path] = { id: id, state: 'working' };
    p.stats.asked++;
    w.postMessage({ id: id, path: path, type: /\.jpg$/.test(path) ? 'image/jpeg' : 'image/png', bytes: bytes.buffer,
                    straight: p.straight, method: p.straight ? 'bitmap' : 'png' },
                  [bytes.buffer]);
    return true;
  },
  // 0: not the worker's (never asked, or refused), 1: being decoded, 2: pixels ready.
  state: function (path) {
    var job = Module['wavelornPictures'].jobs[path];
    if (!job || job.state === 'failed') return 0;
    return job.state === 'working' ? 1 : 2;
  },
  // Copies the pixels into the game's surface when they are ready and of the size its header
  // gave; the job is let go either way.
  take: function (path, width, height, dest, pitch) {
    var p = Module['wavelornPictures'];
    var job = p.jobs[path];
    if (!job) return false;
    delete p.jobs[path];
    if (job.state !== 'ready' || job.width !== width || job.height !== height) {
      p.stats.dropped++;
      return false;
    }
    var row = width * 4;
    if (pitch === row) {
      HEAPU8.set(job.pixels, dest);
    } else {
      for (var y = 0; y < height; y++) HEAPU8.set(job.pixels.subarray(y * row, (y + 1) * row), dest + y * pitch);
    }
    p.stats.taken++;
    return true;
  },
  // For the tests: decodes the file both ways, in a worker of its own (through WebGL for a picture
  // with transparency when `straight` is true, a PNG read by the worker's own reader when it is
  // 'png', as the game asks by default) and as the game does itself (web/src/picture_check.cpp),
  // and says how far apart the two are. Resolves to
  // {width, height, opaque, maxDifference, meanDifference}, or {refused} when the worker would not
  // hand the pixels over, or null when the game cannot decode the file.
  check: function (path, straight) {
    var p = Module['wavelornPictures'];
    var name = new TextEncoder().encode(path + '\0');
    if (name.length > Module['_wavelorn_decode_path_room']()) return Promise.resolve(null);
    HEAPU8.set(name, Module['_wavelorn_decode_path']());
    var at = Module['_wavelorn_decode_here']() >> 2;
    if (!at) return Promise.resolve(null);
    var width = HEAPU32[at], height = HEAPU32[at + 1];
    var here = HEAPU8.slice((at + 2) * 4, (at + 2) * 4 + width * height * 4);
    var opaque = true;
    for (var i = 3; i < here.length; i += 4) if (here[i] !== 255) { opaque = false; break; }
    var bytes = FS.readFile(path).slice();
    var url = URL.createObjectURL(new Blob(['(' + p.source.toString() + ')();'], { type: 'text/javascript' }));
    var worker = new Worker(url);
    return new Promise(function (resolve) {
      worker.onmessage = function (e) {
        worker.terminate();
        var d = e.data;
        if (!d.pixels) {
          resolve({ width: width, height: height, opaque: opaque, refused: d.refused });
          return;
        }
        var there = new Uint8Array(d.pixels);
        var max = 0, sum = 0;
        if (d.width !== width || d.height !== height) max = 256;
        else {
          for (var k = 0; k < here.length; k++) {
            var diff = Math.abs(here[k] - there[k]);
            sum += diff;
            if (diff > max) max = diff;
          }
        }
        resolve({ width: width, height: height, opaque: opaque, maxDifference: max, meanDifference: sum / here.length });
      };
      worker.postMessage({ id: 1, path: path, type: /\.jpg$/.test(path) ? 'image/jpeg' : 'image/png', bytes: bytes.buffer,
                           straight: straight === true, method: straight === 'png' ? 'png' : 'bitmap' },
                         [bytes.buffer]);
    });
  },
  drop: function (path) {
    var p = Module['wavelornPictures'];
    if (p.jobs[path]) {
      delete p.jobs[path];
      p.stats.dropped++;
    }
  }
};
