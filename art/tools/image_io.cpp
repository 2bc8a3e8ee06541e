/*
 * Moves pictures between Cairo ARGB32 surfaces and PNG or JPEG files, and can report a file's
 * format and size without decoding pixels. Writers flush the surface and encode it row by row;
 * readers decode to 8-bit channels and pack them into a new surface that the caller must destroy.
 * Errors inside libpng and libjpeg come back by longjmp to a setjmp in the function that called
 * them, which frees the codec state, fills the error string and returns false or nullptr. Writing
 * picks the format by extension, reading by the leading bytes, so a misnamed file still loads.
 */
#include "tools/image_io.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace art {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Cairo keeps premultiplied native-endian ARGB; files want straight RGBA bytes.
void unpremultiplyRow(const uint32_t* src, int width, uint8_t* dst) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = src[x];
    const uint32_t a = p >> 24;
    uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    // Alpha 0 would divide by zero and alpha 255 changes nothing, so both pass through. Otherwise
    // a / 2 rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    if (a != 0 && a != 255) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    // A channel larger than its alpha would overshoot: 200 at alpha 100 gives 510, which the cast
    // alone would wrap to 254.
    dst[4 * x + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
    dst[4 * x + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
    dst[4 * x + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
    dst[4 * x + 3] = static_cast<uint8_t>(a);
  }
}

// Packs straight RGBA into Cairo's pixel layout, rounding each product: 128 at alpha 128 gives
// 16511 / 255 = 64. No channel can end up above alpha, and alpha 255 leaves the colour unchanged.
uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (uint32_t{a} << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// base must stay the first member, because jpegErrorExit casts libjpeg's pointer to it back to the
// whole struct.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg expects error_exit not to return. The text is formatted before the jump, into the struct
// owned by the reader or writer, where it can still be read afterwards.
void jpegErrorExit(j_common_ptr info) {
  auto* mgr = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, mgr->message);
  std::longjmp(mgr->jump, 1);
}

// libpng would print its complaints; the caller reports them instead.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped and decoding carries on.
void pngWarning(png_structp, png_const_charp) {}

cairo_surface_t* readPng(FILE* file, std::string& error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is also null when png could not be created, so one test covers both allocations.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return nullptr;
  }
  cairo_surface_t* surface = nullptr;
  std::vector<uint8_t> rgba;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (surface) cairo_surface_destroy(surface);
    error = "broken PNG";
    return nullptr;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // These transforms bring every PNG kind to four bytes per pixel: palettes and low-bit grey are
  // expanded, 16-bit samples cut to 8, grey spread to RGB, and opaque alpha appended where the
  // file has none. The size of rgba depends on it.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Must follow the transform requests and precede the pixel read, since it makes them take
  // effect.
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  rgba.resize(static_cast<size_t>(width) * height * 4);
  std::vector<png_bytep> rows(height);
  // The row pointers lead into one block, so rgba must not be resized from here on.
  for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);

  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    // Stride is in bytes and may exceed width * 4, so rows are found by stride and not by pixel
    // count.
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const uint8_t* in = rows[y];
    for (int x = 0; x < width; ++x) out[x] = premultiply(in[4 * x], in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]);
  }
  // The pixels were written directly to memory, so Cairo has to be told before it uses the surface
  // again.
  cairo_surface_mark_dirty(surface);
  return surface;
}

cairo_surface_t* readJpeg(FILE* file, std::string& error) {
  jpeg_decompress_struct cinfo;
  JpegErrorManager err;
  // The error manager has to be in place before jpeg_create_decompress, which can already report
  // errors through it.
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegErrorExit;
  cairo_surface_t* surface = nullptr;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (surface) cairo_surface_destroy(surface);
    error = std::string("broken JPEG: ") + err.message;
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  // Set between the header read, which chooses a default, and the start of decompression, which
  // fixes the output format. The three-byte rows below rely on it.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int width = static_cast<int>(cinfo.output_width);
  const int height = static_cast<int>(cinfo.output_height);
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rowPtr = row.data();
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, &rowPtr, 1);
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) out[x] = premultiply(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  cairo_surface_mark_dirty(surface);
  return surface;
}

// The size test comes first so that the subtraction cannot wrap. Case matters: "a.JPG" does not
// end with ".jpg".
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
  // Pending drawing has to reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  // Null handlers leave libpng's defaults, which print to stderr and then jump to the setjmp
  // below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  // Built before setjmp, so it is still alive after a jump and is released by the normal return.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "PNG encoder failed for " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    unpremultiplyRow(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), width, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality, std::string& error) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  jpeg_compress_struct cinfo;
  JpegErrorManager err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegErrorExit;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    error = std::string("JPEG encoder failed: ") + err.message;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file.get());
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Reads in_color_space and resets the tables and sampling factors, so it must come after the
  // input description and before the overrides below.
  jpeg_set_defaults(&cinfo);
  // TRUE limits the quantiser values to the range baseline JPEG allows.
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Full-resolution colour keeps the dark outlines of flat art crisp against saturated fills.
  for (int c = 0; c < cinfo.num_components; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  cinfo.optimize_coding = TRUE;
  cinfo.write_JFIF_header = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
    for (int x = 0; x < width; ++x) {
      // Colours go out as stored, still premultiplied: 0x80800000 is written as (128, 0, 0), as if
      // painted over black.
      row[3 * x + 0] = static_cast<uint8_t>((src[x] >> 16) & 0xff);
      row[3 * x + 1] = static_cast<uint8_t>((src[x] >> 8) & 0xff);
      row[3 * x + 2] = static_cast<uint8_t>(src[x] & 0xff);
    }
    JSAMPROW rowPtr = row.data();
    jpeg_write_scanlines(&cinfo, &rowPtr, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

bool writePicture(cairo_surface_t* surface, const std::string& path, std::string& error) {
  // Only this exact ending selects JPEG; a name ending in ".jpeg" is written as PNG.
  if (endsWith(path, ".jpg")) return writeJpeg(surface, path, 90, error);
  return writePng(surface, path, error);
}

cairo_surface_t* readPicture(const std::string& path, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return nullptr;
  }
  unsigned char magic[8] = {};
  const size_t got = std::fread(magic, 1, sizeof magic, file.get());
  // The decoders expect the signature too, so the file goes back to its start.
  std::rewind(file.get());
  if (got == 8 && png_sig_cmp(magic, 0, 8) == 0) return readPng(file.get(), error);
  if (got >= 3 && magic[0] == 0xff && magic[1] == 0xd8 && magic[2] == 0xff) return readJpeg(file.get(), error);
  error = path + " is neither PNG nor JPEG";
  return nullptr;
}

bool probePicture(const std::string& path, PictureInfo& info, std::string& error) {
  // Reset first, so a failed probe leaves Unknown and zero sizes instead of a previous result.
  info = PictureInfo{};
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<unsigned char> head(64 * 1024);
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  // After the 8 signature bytes and a 4-byte chunk length comes "IHDR" at 12, width at 16, height
  // at 20 and colour type at 25, hence at least 26 bytes.
  if (head.size() >= 26 && png_sig_cmp(head.data(), 0, 8) == 0 && std::memcmp(head.data() + 12, "IHDR", 4) == 0) {
    auto be32 = [&](size_t at) {
      return static_cast<int>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
                              head[at + 3]);
    };
    info.format = PictureInfo::Format::Png;
    info.width = be32(16);
    info.height = be32(20);
    const int colourType = head[25];
    // Types 4 and 6 are grey and RGB with an alpha channel. A palette picture with transparency
    // counts as having none.
    info.pngHasAlpha = colourType == 4 || colourType == 6;
    return true;
  }
  if (head.size() >= 4 && head[0] == 0xff && head[1] == 0xd8) {
    // Walk the markers up to the first start-of-frame, which carries the size.
    size_t at = 2;
    // The bound keeps at + 8, the last byte read from a frame header, inside the buffer.
    while (at + 9 < head.size()) {
      if (head[at] != 0xff) break;
      const unsigned marker = head[at + 1];
      const size_t length = (size_t{head[at + 2]} << 8) | head[at + 3];
      // C4, C8 and CC lie in the same range but do not start a frame.
      const bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (sof) {
        info.format = PictureInfo::Format::Jpeg;
        // Two marker bytes, two length bytes and one precision byte come before the height; 01 E0
        // reads as 480.
        info.height = (head[at + 5] << 8) | head[at + 6];
        info.width = (head[at + 7] << 8) | head[at + 8];
        return true;
      }
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16
      // leads to 20.
      at += 2 + length;
    }
    error = path + ": JPEG without a frame header";
    return false;
  }
  error = path + " is neither PNG nor JPEG";
  return false;
}

}  // namespace art
