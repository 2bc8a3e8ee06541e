#include "engine/sdl/font_files.h"

#include <filesystem>
#include <vector>

#include "engine/sdl/regular_file.h"

namespace wl {

FontFace faceForLanguage(const std::string& language) {
  if (language == "ar") return FontFace::Arabic;
  if (language == "ja") return FontFace::Japanese;
  if (language == "ko") return FontFace::Korean;
  if (language == "zh-Hans") return FontFace::SimplifiedChinese;
  if (language == "zh-Hant") return FontFace::TraditionalChinese;
  return FontFace::Latin;
}

const char* bundledFontName(FontFace face) {
  switch (face) {
    case FontFace::Latin:
      return "latin.ttf";
    case FontFace::Arabic:
      return "arabic.ttf";
    case FontFace::Japanese:
      return "ja.otf";
    case FontFace::Korean:
      return "ko.otf";
    case FontFace::SimplifiedChinese:
      return "zh-Hans.otf";
    case FontFace::TraditionalChinese:
      return "zh-Hant.otf";
  }
  return "latin.ttf";
}

namespace {

// Debian's Noto packages; the CJK collection holds JP, KR, SC and TC at faces 0 to 3.
std::vector<FontFile> systemCandidates(FontFace face) {
  const std::string cjk = "opentype/noto/NotoSansCJK-Regular.ttc";
  switch (face) {
    case FontFace::Latin:
      return {{"truetype/noto/NotoSans-Regular.ttf", 0}, {"truetype/dejavu/DejaVuSans.ttf", 0}};
    case FontFace::Arabic:
      return {{"truetype/noto/NotoSansArabic-Regular.ttf", 0}, {"truetype/noto/NotoNaskhArabic-Regular.ttf", 0}};
    case FontFace::Japanese:
      return {{cjk, 0}};
    case FontFace::Korean:
      return {{cjk, 1}};
    case FontFace::SimplifiedChinese:
      return {{cjk, 2}};
    case FontFace::TraditionalChinese:
      return {{cjk, 3}};
  }
  return {};
}

// Only a regular file with something in it is a font (a FIFO or a /proc file in its place would
// hold up the text), and then the next candidate is looked at.
bool isFile(const std::filesystem::path& p) { return readRegularFile(p.string(), 1).has_value(); }

}  // namespace

std::optional<FontFile> findFontFile(FontFace face, const std::string& assetsDir, const std::string& systemFontsDir) {
  namespace fs = std::filesystem;
  if (!assetsDir.empty()) {
    const fs::path bundled = fs::path(assetsDir) / "fonts" / bundledFontName(face);
    if (isFile(bundled)) return FontFile{bundled.string(), 0};
  }
  for (const FontFile& c : systemCandidates(face)) {
    const fs::path p = fs::path(systemFontsDir) / c.path;
    if (isFile(p)) return FontFile{p.string(), c.index};
  }
  return std::nullopt;
}

}  // namespace wl
