// Right-to-left lines: a line of Arabic with Latin words or numbers in it is cut into runs of one
// direction each, in the order they stand on screen, so that the shaper can lay every run out in
// its own direction (a small part of the Unicode bidirectional rules, enough for the game's texts).
#pragma once

#include <string>
#include <vector>

namespace wl {

struct TextRun {
  std::string text;  // UTF-8, in reading order
  bool rtl = false;
};

// True when the text holds a right-to-left letter (Arabic, Hebrew …).
bool hasRightToLeft(const std::string& utf8);

// Runs of one line (no line breaks) in visual order, left to right. A line without right-to-left
// letters is one left-to-right run; otherwise the line reads right to left, numbers and Latin words
// keep their own order inside it, and spaces and punctuation between runs of different directions
// go with the line's direction.
std::vector<TextRun> visualRuns(const std::string& utf8Line);

// The code points of UTF-8 text with the byte offset of each; malformed bytes count as U+FFFD.
struct CodePoint {
  char32_t value;
  std::size_t offset, length;
};
std::vector<CodePoint> decodeUtf8(const std::string& utf8);

}  // namespace wl
