/*
 * Maps the game's file names to the names the site lists and passes requests for them to the
 * page's script. Asking and polling both go through sitePath(), so they mean the same file as long
 * as the image suffix stays the same. Paths that ready() has found written are remembered in
 * onHand_, which spares later calls a crossing into JavaScript.
 */
#include "web/src/asset_loader.h"

#include <emscripten.h>

#include "engine/engine.h"
#include "engine/sdl/image_variants.h"

namespace wl {

namespace {

EM_JS(int, wl_assets_listed, (const char* path),
      { return Module['wavelornAssets'].listed(UTF8ToString(path)) ? 1 : 0; });
EM_JS(int, wl_assets_on_hand, (const char* path),
      { return Module['wavelornAssets'].onHand(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, wl_assets_want, (const char* paths, int background), {
  Module['wavelornAssets'].want(UTF8ToString(paths).split('\n').filter(function(p) { return p; }), !!background);
});
EM_JS(void, wl_assets_hush, (int on), { Module['wavelornAssets'].hush(!!on); });

// Case-sensitive, and judged by the text from the last dot on: "a.PNG" does not count as a
// picture.
bool isPicture(const std::string& file) {
  const std::size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::string ext = file.substr(dot);
  return ext == ".png" || ext == ".jpg";
}

}  // namespace

std::string BrowserAssets::sitePath(const std::string& file) const {
  if (!isPicture(file)) return file;
  // The first listed candidate wins, so the order from variantCandidates() is the order of
  // preference.
  for (const std::string& candidate : variantCandidates(file, engine_.contentArea().imageSuffix()))
    if (wl_assets_listed(candidate.c_str())) return candidate;
  return file;
}

void BrowserAssets::want(const std::vector<std::string>& files) { ask(files, false); }

void BrowserAssets::wantInBackground(const std::vector<std::string>& files) { ask(files, true); }

void BrowserAssets::ask(const std::vector<std::string>& files, bool background) {
  std::string paths;
  for (const std::string& f : files) {
    const std::string p = sitePath(f);
    if (onHand_.count(p)) continue;
    // Each path ends in a newline; the page splits the string there and filters out the empty
    // piece after the last one.
    paths += p;
    paths += '\n';
  }
  if (!paths.empty()) wl_assets_want(paths.c_str(), background ? 1 : 0);
}

void BrowserAssets::hushBackground(bool on) {
  if (on == hushed_) return;
  hushed_ = on;
  wl_assets_hush(on ? 1 : 0);
}

bool BrowserAssets::ready(const std::vector<std::string>& files) const {
  for (const std::string& f : files) {
    const std::string p = sitePath(f);
    if (onHand_.count(p)) continue;
    // A name the site does not have will never come: the game copes with it as it copes with a
    // missing file anywhere, rather than waiting for ever.
    if (!wl_assets_listed(p.c_str())) continue;
    // Stops at the first missing file, so those after it are not looked at until a later call.
    if (!wl_assets_on_hand(p.c_str())) return false;
    onHand_.insert(p);
  }
  return true;
}

bool BrowserAssets::picturesReady(const std::vector<std::string>& pictures) const {
  if (!loaded_) return true;
  for (const std::string& f : pictures)
    if (!loaded_(f)) return false;
  return true;
}

}  // namespace wl
