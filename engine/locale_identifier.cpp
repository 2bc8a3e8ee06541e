#include "engine/locale_identifier.h"

#include <cctype>
#include <vector>

namespace wl {

namespace {

bool allLetters(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isalpha(c)) return false;
  return !s.empty();
}

bool allDigits(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return !s.empty();
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> subtags(const std::string& s) {
  std::vector<std::string> out;
  std::string part;
  for (char c : s) {
    if (c == '-' || c == '_') {
      out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  out.push_back(part);
  return out;
}

// Chinese is written in Traditional characters in Taiwan, Hong Kong and Macau, and in Simplified
// ones elsewhere (the mainland, Singapore, Malaysia), which is also the choice without a region.
std::string chineseScript(const std::string& script, const std::string& region) {
  if (script == "hans") return "Hans";
  if (script == "hant") return "Hant";
  if (region == "TW" || region == "HK" || region == "MO") return "Hant";
  return "Hans";
}

}  // namespace

std::string localeIdentifierFromSystem(const std::string& value) {
  const std::string id = value.substr(0, value.find_first_of(".@"));
  if (id == "C" || id == "POSIX") return "";
  const std::vector<std::string> parts = subtags(id);
  std::string language = lower(parts[0]);
  if (language.size() < 2 || language.size() > 3 || !allLetters(language)) return "";
  std::string script, region;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p.size() <= 1 || p[0] == '#') break;  // an extension ("u-…", "x-…", Android's "#u-…") ends the tag
    if (script.empty() && region.empty() && p.size() == 4 && allLetters(p)) {
      script = lower(p);
    } else if (region.empty() && ((p.size() == 2 && allLetters(p)) || (p.size() == 3 && allDigits(p)))) {
      region = upper(p);
    }
    // Variants ("valencia", "1901") say nothing the game uses.
  }
  if (language == "no" || language == "nn") language = "nb";
  if (language == "zh") language.append(1, '-').append(chineseScript(script, region));
  return region.empty() ? language : language + "_" + region;
}

}  // namespace wl
