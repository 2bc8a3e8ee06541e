// The word pictures' tables: which pictures carry words, where the words go, and the words in every language.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

// The interface languages, in the order the tables list them.
const std::vector<std::string>& languages();

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// One block of text on a word picture, with the box it must fit inside (logical units).
struct WordField {
  std::string picture;  // the picture's base, e.g. "rate" for "rate-en.png"
  std::string text;     // the text table's name under words/text/
  double x = 0, y = 0, w = 0, h = 0;
  int maxLines = 1;
  double maxSize = 0, minSize = 0;  // font size in logical units
  Colour fillTop, fillBottom, outline;
  double outlineWidth = 0;
  double shadowDrop = 0;  // how far below the text its soft shadow falls
  bool translated = true;  // false for words kept the same in every language (the game's name)
};

struct WordPicture {
  std::string base;
  int width = 0, height = 0;
  std::string background;  // SVG under words/, or empty
  std::vector<WordField> fields;
};

struct WordTables {
  std::vector<WordPicture> pictures;
  std::map<std::string, std::map<std::string, std::string>> texts;  // table name -> language -> text

  const WordPicture* find(const std::string& base) const;
};

// Reads words/pictures.tsv, words/fields.tsv and the text tables they name; false with a reason on any fault.
bool loadWordTables(const std::string& wordsDir, WordTables& tables, std::string& error);

// The picture's file name in one language: base + "-" + code + ".png".
std::string wordPictureName(const std::string& base, const std::string& language);

}  // namespace art
