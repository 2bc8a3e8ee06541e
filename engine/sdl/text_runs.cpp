/*
 * Decodes UTF-8 into code points and cuts a line into runs of one direction, ordered for drawing
 * from left to right. visualRuns() classes each code point, settles digits and then neutral
 * characters by what surrounds them, groups the result by direction and reverses the groups. The
 * order of the passes matters, since the neutral one reads digits already settled. Runs are cut at
 * code point offsets, so no character is split.
 */
#include "engine/sdl/text_runs.h"

#include <algorithm>

namespace wl {

std::vector<CodePoint> decodeUtf8(const std::string& s) {
  std::vector<CodePoint> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    char32_t v = 0xFFFD;
    if (c < 0x80) {
      v = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, v = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, v = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, v = c & 0x07;
    }
    if (len > 1) {
      bool ok = i + len <= s.size();
      for (std::size_t k = 1; ok && k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
          ok = false;
        else
          v = (v << 6) | (cc & 0x3F);
      }
      // A broken sequence gives up one byte only, so a good character after it survives: E2 82 41
      // becomes U+FFFD, U+FFFD and A.
      if (!ok) len = 1, v = 0xFFFD;
    }
    out.push_back({v, i, len});
    i += len;
  }
  return out;
}

namespace {

enum class Dir { L, R, EN, N, Mark };

Dir classify(char32_t c) {
  if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return Dir::R;
  if (c >= '0' && c <= '9') return Dir::EN;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Dir::L;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Dir::N;
  if (c >= 0x0300 && c <= 0x036F) return Dir::Mark;
  if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x3003) || c == 0xFFFD) return Dir::N;
  return Dir::L;
}

}  // namespace

bool hasRightToLeft(const std::string& utf8) {
  for (const CodePoint& cp : decodeUtf8(utf8))
    if (classify(cp.value) == Dir::R) return true;
  return false;
}

std::vector<TextRun> visualRuns(const std::string& line) {
  const std::vector<CodePoint> cps = decodeUtf8(line);
  std::vector<Dir> dir(cps.size());
  bool anyR = false;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    dir[i] = classify(cps[i].value);
    // A combining mark takes the class of the letter it sits on.
    if (dir[i] == Dir::Mark) dir[i] = i > 0 ? dir[i - 1] : Dir::N;
    anyR = anyR || dir[i] == Dir::R;
  }
  if (!anyR) return line.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{line, false}};

  // Numbers after a Latin word read as part of it.
  Dir lastStrong = Dir::R;
  // Digits before any letter, or after a right-to-left one, stay EN. They still form a
  // left-to-right run of their own below, because only R counts as right to left there.
  for (Dir& d : dir) {
    if (d == Dir::L || d == Dir::R)
      lastStrong = d;
    else if (d == Dir::EN && lastStrong == Dir::L)
      d = Dir::L;
  }
  // Spaces and punctuation between two runs of one direction join them; otherwise they follow the
  // line (numbers count as right-to-left here, as the bidirectional rules have it).
  auto strongOf = [](Dir d) { return d == Dir::L ? Dir::L : Dir::R; };
  for (std::size_t i = 0; i < dir.size();) {
    if (dir[i] != Dir::N) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < dir.size() && dir[j] == Dir::N) ++j;
    // The ends of the line count as R, so a space at either edge goes with the line's direction
    // even beside a Latin word.
    const Dir before = i > 0 ? strongOf(dir[i - 1]) : Dir::R;
    const Dir after = j < dir.size() ? strongOf(dir[j]) : Dir::R;
    const Dir resolved = before == after ? before : Dir::R;
    std::fill(dir.begin() + static_cast<std::ptrdiff_t>(i), dir.begin() + static_cast<std::ptrdiff_t>(j), resolved);
    i = j;
  }

  std::vector<TextRun> logical;
  for (std::size_t i = 0; i < cps.size();) {
    const bool rtl = dir[i] == Dir::R;
    std::size_t j = i;
    while (j < cps.size() && (dir[j] == Dir::R) == rtl) ++j;
    const std::size_t from = cps[i].offset;
    const std::size_t to = j < cps.size() ? cps[j].offset : line.size();
    logical.push_back({line.substr(from, to - from), rtl});
    i = j;
  }
  // With X for an Arabic letter, "X 12 abc 3" is cut into "X ", "12", " " and "abc 3", and is
  // returned as "abc 3", " ", "12", "X ". The text inside a run stays in reading order.
  std::reverse(logical.begin(), logical.end());
  return logical;
}

}  // namespace wl
