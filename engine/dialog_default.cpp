#include "engine/dialog_default.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace wl {

namespace {

// A mark names its dialog by engine, id and texts: an id alone could be met again by a later
// engine built at the same address.
struct Mark {
  const Engine* engine;
  std::uint64_t id;
  std::string title, message;
  int button;
};

std::vector<Mark>& marks() {
  static std::vector<Mark> all;
  return all;
}

bool isOpen(const Engine& engine, std::uint64_t id) {
  for (const Alert& a : engine.alerts())
    if (a.id == id) return true;
  return false;
}

}  // namespace

void markDefaultButton(const Engine& engine, std::uint64_t alertId, int button) {
  auto& all = marks();
  // Marks of dialogs this engine no longer shows are spent.
  std::erase_if(all, [&](const Mark& m) { return m.engine == &engine && !isOpen(engine, m.id); });
  const auto& alerts = engine.alerts();
  const auto it = std::find_if(alerts.begin(), alerts.end(), [&](const Alert& a) { return a.id == alertId; });
  if (it == alerts.end()) return;
  all.push_back({&engine, alertId, it->title, it->message, button});
  // Engines gone without answering leave marks behind; a handful is all that is ever needed.
  if (all.size() > 64) all.erase(all.begin());
}

int defaultButton(const Engine& engine, const Alert& alert) {
  const int count = static_cast<int>(alert.buttons.size());
  for (const Mark& m : marks())
    if (m.engine == &engine && m.id == alert.id && m.title == alert.title && m.message == alert.message)
      return std::clamp(m.button, 1, std::max(count, 1));
  return 1;
}

}  // namespace wl
