// The dump's strings are JSON for any bytes at all: file names and contents from the documents
// folder, settings keys and values, texts. Valid UTF-8 passes unchanged; each ill-formed part
// becomes one U+FFFD, as the Unicode standard recommends, so the line is always valid UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "tools/replay/json.h"

namespace wl {
namespace {

// UTF-8 checked the other way round from the writer: decode each code point, then judge it.
bool validUtf8(const std::string& s) {
  static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    unsigned cp = c & (n == 1 ? 0x7F : 0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b >> 6) != 2) return false;
      cp = cp << 6 | (b & 0x3F);
    }
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::string inner(const std::string& quoted) { return quoted.substr(1, quoted.size() - 2); }

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(DumpJson, KeepsValidUtf8AndReplacesEachIllFormedPart) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"plain", "rating.data", "rating.data"},
      {"two to four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x9F", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x9F"},
      {"the ends of the ranges", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      {"a stray continuation byte", "a\x80z", "a" + R + "z"},
      {"bytes never in UTF-8", "\xC0\xC1\xF5\xFF", R + R + R + R},
      {"an overlong slash", "\xC0\xAF", R + R},
      {"an overlong three-byte form", "\xE0\x80\xAF", R + R + R},
      {"a surrogate", "\xED\xA0\x80", R + R + R},
      {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
      {"cut short at the end", "ok\xF0\x9F\x90", "ok" + R},
      {"cut short by the next character", "\xE2\x82z", R + "z"},
      // The standard's own example of replacement by maximal parts.
      {"the standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       "a" + R + R + R + "b" + R + "c" + R + R + "d"},
      {"escapes stay escapes", std::string("\"\\\n\x01\x7F", 5), "\\\"\\\\\\n\\u0001\x7F"},
      {"a NUL", std::string("a\0b", 3), "a\\u0000b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = json::string(c.in);
    EXPECT_EQ(inner(out), c.out);
    EXPECT_TRUE(validUtf8(out));
  }
}

// Every string of one or two bytes, and every three-byte string that starts like a multi-byte
// character: the result is valid UTF-8, and a valid input without characters to escape comes
// back as it went in.
TEST(DumpJson, AnyBytesGiveValidUtf8) {
  auto check = [](const std::string& in) {
    const std::string out = json::string(in);
    if (!validUtf8(out)) return false;
    bool plain = validUtf8(in);
    for (char ch : in) plain = plain && static_cast<unsigned char>(ch) >= 0x20 && ch != '"' && ch != '\\';
    return !plain || inner(out) == in;
  };
  int bad = 0;
  for (int a = 0; a < 256; ++a) {
    if (!check(std::string(1, static_cast<char>(a)))) ++bad;
    for (int b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      if (!check(two)) ++bad;
      if (a < 0xE0 || a > 0xF4) continue;
      for (int c = 0; c < 256; ++c)
        if (!check(two + static_cast<char>(c))) ++bad;
    }
  }
  EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace wl
