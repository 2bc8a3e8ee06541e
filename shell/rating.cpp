#include "shell/rating.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/dialog_default.h"
#include "shell/app.h"

namespace wl {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> readState(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file through a temporary and a rename, so that a crash leaves the old
// state or the new one, never half of one.
bool writeState(const std::string& path, const std::string& state) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << state;
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

class RatingFile {
 public:
  explicit RatingFile(std::string path) : path_(std::move(path)) {}
  std::string open() {
    if (auto s = readState(path_)) return *s;
    // No state yet (or unreadable): start at "0"; a folder that refuses the file makes every
    // later write a no-op too, so the prompt never shows on such a device.
    writable_ = writeState(path_, "0");
    return "0";
  }
  void write(const std::string& state) const {
    if (writable_) writeState(path_, state);
  }

 private:
  std::string path_;
  bool writable_ = true;
};

void showPrompt(App& app, const RatingFile& file) {
  Engine& engine = app.engine();
  const std::string version = engine.platform().platformVersion();
  if (versionNumber(version) >= 10.3 && engine.platform().platformName() == "ios") {
    file.write("10");
    engine.showReviewPrompt();
    return;
  }
  const auto id = engine.showAlert(app.translate("Enjoying Wavelorn?"),
                   app.translate("Please support us and encourage continued updates by rating it on the app store"),
                   {app.translate("Rate This App"), app.translate("Remind Me Later"), app.translate("No, Thanks")},
                   [&app, file](AlertAnswer a) {
                     switch (a.index) {
                       case 1:
                         file.write("10");
                         app.openRatingTarget();
                         break;
                       case 2: file.write("0"); break;
                       case 3: file.write("10"); break;
                       default: break;  // closed otherwise: ask again next launch
                     }
                   });
  // "Remind Me Later" is the one a stray Return presses: it stays in the game and asks again.
  markDefaultButton(engine, id, 2);
}

}  // namespace

double versionNumber(const std::string& version) {
  std::string head = version.substr(0, 4);
  // Surrounding blanks are tolerated, as a number reader would.
  while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) head.pop_back();
  std::size_t i = 0;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  head = head.substr(i);
  if (head.empty()) return 0;
  const std::size_t first = (head[0] == '-' || head[0] == '+') ? 1 : 0;
  if (first >= head.size() || !(std::isdigit(static_cast<unsigned char>(head[first])) || head[first] == '.')) return 0;
  char* end = nullptr;
  const double v = std::strtod(head.c_str(), &end);
  if (end != head.c_str() + head.size()) return 0;
  return v;
}

void runRatingCheck(App& app) {
  RatingFile file(app.documentsDir() + "/" + kRatingFile);
  const std::string state = file.open();
  if (state == "0") {
    file.write("1");
  } else if (state == "1") {
    file.write(app.globals().flags.otherapp ? "10" : "2");
  } else if (state == "2") {
    showPrompt(app, file);
  }
}

}  // namespace wl
