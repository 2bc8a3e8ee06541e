/*
 * Loads the tab-separated tables of the word pictures into memory, looks pictures up by base name
 * and builds their file names. Loading runs in a fixed order: the pictures, then the fields, each
 * attached to a picture already read, with a text table read when a field first names it. The row
 * reader returns no status, so the error string carries a failed open back to the loader, which
 * tests it after each table.
 */
#include "tools/word_table.h"

#include "tools/tsv.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace art {
namespace {

std::vector<std::vector<std::string>> readRows(const std::string& path, std::string& error) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return rows;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return goes before the empty test, or a blank line in a file with CRLF endings
    // would count as a row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(splitTabs(line));
  }
  return rows;
}

// Each pair of hex digits becomes a share of 255: "#ff8000" gives r 1, g 128/255 (about 0.502), b
// 0 and, with no fourth pair, a 1.
bool parseColour(const std::string& s, Colour& c) {
  // "#rrggbb" or "#rrggbbaa"
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  auto hex = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0; };
  c.r = hex(1);
  c.g = hex(3);
  c.b = hex(5);
  c.a = s.size() == 9 ? hex(7) : 1.0;
  return true;
}

// The whole string must be a number: "12" passes, while "12px" leaves end on the "p" and fails. An
// empty string needs its own test, because strtod then stops on the terminator as well.
bool parseNumber(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

}  // namespace

const std::vector<std::string>& languages() {
  static const std::vector<std::string> codes = {"en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja",
                                                 "ko", "sv", "da", "nl", "nb", "fi", "ru", "ar"};
  return codes;
}

// The pointer leads into the pictures vector, so it holds only until that vector changes; null
// means no such base.
const WordPicture* WordTables::find(const std::string& base) const {
  for (const WordPicture& p : pictures)
    if (p.base == base) return &p;
  return nullptr;
}

std::string wordPictureName(const std::string& base, const std::string& language) {
  return base + "-" + language + ".png";
}

// The error string must be empty on entry, since text left in it reads as a failed file. On false,
// the tables keep what was loaded before the fault.
bool loadWordTables(const std::string& wordsDir, WordTables& tables, std::string& error) {
  tables = WordTables{};
  // pictures.tsv: base, width, height, background SVG or "-"
  for (const auto& row : readRows(wordsDir + "/pictures.tsv", error)) {
    double w = 0, h = 0;
    if (row.size() != 4 || !parseNumber(row[1], w) || !parseNumber(row[2], h)) {
      error = "pictures.tsv: bad row for " + (row.empty() ? std::string("?") : row[0]);
      return false;
    }
    tables.pictures.push_back({row[0], static_cast<int>(w), static_cast<int>(h), row[3] == "-" ? "" : row[3], {}});
  }
  if (!error.empty()) return false;
  // fields.tsv: picture, text, x, y, w, h, lines, max size, min size, fill top, fill bottom, outline,
  //             outline width, shadow drop, translated (yes/no)
  for (const auto& row : readRows(wordsDir + "/fields.tsv", error)) {
    WordField f;
    double lines = 0;
    // The size test comes first so that no index runs past the end of a short row.
    const bool ok = row.size() == 15 && parseNumber(row[2], f.x) && parseNumber(row[3], f.y) &&
                    parseNumber(row[4], f.w) && parseNumber(row[5], f.h) && parseNumber(row[6], lines) &&
                    parseNumber(row[7], f.maxSize) && parseNumber(row[8], f.minSize) &&
                    parseColour(row[9], f.fillTop) && parseColour(row[10], f.fillBottom) &&
                    parseColour(row[11], f.outline) && parseNumber(row[12], f.outlineWidth) &&
                    parseNumber(row[13], f.shadowDrop) && (row[14] == "yes" || row[14] == "no");
    if (!ok) {
      error = "fields.tsv: bad row for " + (row.empty() ? std::string("?") : row[0]);
      return false;
    }
    f.picture = row[0];
    f.text = row[1];
    f.maxLines = static_cast<int>(lines);
    f.translated = row[14] == "yes";
    // This pointer stays valid because no picture is added while the fields are read.
    WordPicture* picture = nullptr;
    for (WordPicture& p : tables.pictures)
      if (p.base == f.picture) picture = &p;
    if (!picture) {
      error = "fields.tsv: unknown picture " + f.picture;
      return false;
    }
    picture->fields.push_back(f);
    // Fields may share a text table; it is read only for the first of them.
    if (!tables.texts.count(f.text)) {
      auto& byLanguage = tables.texts[f.text];
      for (const auto& t : readRows(wordsDir + "/text/" + f.text + ".tsv", error)) {
        if (t.size() != 2 || t[1].empty()) {
          error = "text/" + f.text + ".tsv: bad row";
          return false;
        }
        if (byLanguage.count(t[0])) {
          error = "text/" + f.text + ".tsv: " + t[0] + " given twice";
          return false;
        }
        // "\\n" in a table marks where a line must break, for scripts without spaces between words.
        std::string text;
        for (size_t i = 0; i < t[1].size(); ++i) {
          // At the last character compare sees just that one, so a lone backslash there is kept.
          // The five characters AB\nC become A, B, a line break and C, the extra ++i stepping over
          // the "n".
          const bool lineBreak = t[1].compare(i, 2, "\\n") == 0;
          text += lineBreak ? '\n' : t[1][i];
          if (lineBreak) ++i;
        }
        byLanguage[t[0]] = text;
      }
      if (!error.empty()) return false;
    }
  }
  if (!error.empty()) return false;
  for (const WordPicture& p : tables.pictures)
    if (p.fields.empty()) {
      error = "pictures.tsv: " + p.base + " has no text field";
      return false;
    }
  return true;
}

}  // namespace art
