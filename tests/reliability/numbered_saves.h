// Saves that say which they are: save number i writes four values that belong together, so that
// a store read back tells which save it holds and whether it holds all of one.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/kvstore.h"
#include "shell/settings.h"

namespace wl::testing {

inline void writeSave(long i, KeyValueStore& kv) {
  kv.store("puzzleplace", static_cast<double>(-i));
  kv.store("pickedad", static_cast<double>(i % 7 + 1));
  kv.store("firsttime", i % 2 == 0);
  kv.store("adsactive4", i % 3 == 0);
}

// The number of the save the values hold whole; none for an empty store or a mix.
inline std::optional<long> saveNumber(const std::map<std::string, StoreValue>& v) {
  if (v.size() != 4 || !v.count("puzzleplace") || !v.count("pickedad") || !v.count("firsttime") ||
      !v.count("adsactive4"))
    return std::nullopt;
  const auto* place = std::get_if<double>(&v.at("puzzleplace"));
  const auto* picked = std::get_if<double>(&v.at("pickedad"));
  const auto* first = std::get_if<bool>(&v.at("firsttime"));
  const auto* ads = std::get_if<bool>(&v.at("adsactive4"));
  if (!place || !picked || !first || !ads) return std::nullopt;
  const long i = static_cast<long>(-*place);
  if (*picked != static_cast<double>(i % 7 + 1) || *first != (i % 2 == 0) || *ads != (i % 3 == 0)) return std::nullopt;
  return i;
}

inline std::string storePath(const std::string& dir) { return dir + "/" + KeyValueStore::fileName(kSettingsStoreName); }

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every name in the folder that a store moved aside.
inline std::vector<std::string> movedAside(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.find(".corrupt") != std::string::npos) out.push_back(n);
  }
  return out;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "wavelorn-saves-XXXXXX").string();
    if (char* d = mkdtemp(t.data())) path_ = d;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace wl::testing
