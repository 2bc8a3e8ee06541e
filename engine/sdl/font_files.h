// Which font file draws which language: the fonts bundled in <assets>/fonts, else the system's
// Noto families, so that a build without its fonts still shows readable text.
#pragma once

#include <optional>
#include <string>

namespace wl {

enum class FontFace { Latin, Arabic, Japanese, Korean, SimplifiedChinese, TraditionalChinese };
constexpr int kFontFaceCount = 6;

// "ar" → Arabic, "ja", "ko", "zh-Hans", "zh-Hant"; every other code (Latin and Cyrillic) → Latin.
FontFace faceForLanguage(const std::string& language);
// The face's file name in <assets>/fonts ("latin.ttf", "ja.otf" …).
const char* bundledFontName(FontFace face);

struct FontFile {
  std::string path;
  int index = 0;  // face inside a collection (.ttc)
};

// The bundled file of that face, else a system one; nothing when neither exists. Only regular,
// non-empty files count (engine/sdl/regular_file.h).
std::optional<FontFile> findFontFile(FontFace face, const std::string& assetsDir,
                                     const std::string& systemFontsDir = "/usr/share/fonts");

}  // namespace wl
