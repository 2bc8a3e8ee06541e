#include "web/src/browser.h"

#include <emscripten.h>

namespace wl::browser {

namespace {

EM_JS(void, wl_install_page, (), {
  Module['wavelornHistory'].install();
  Module['wavelornPage'].install();
});
EM_JS(void, wl_save_documents, (), { Module['wavelornStorage'].save(); });
// noopener: the new tab cannot reach back into the game's page.
EM_JS(void, wl_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, wl_first_frame, (), { Module['wavelornPage'].firstFrame(); });
EM_JS(void, wl_game_ended, (), { Module['wavelornPage'].ended(); });
EM_JS(void, wl_scene_live, (const char* scene), { Module['wavelornPage'].sceneLive(UTF8ToString(scene)); });
// The tag as the browser gives it ("zh-Hant-HK", "pt-BR"); the game reads it as a desktop locale.
EM_JS(void, wl_preferred_language, (char* buf, int size), {
  var tag = (navigator.languages && navigator.languages.length) ? navigator.languages[0] : navigator.language;
  stringToUTF8(String(tag || ""), buf, size);
});

// The document's timeline stands still within a frame at the frame's start, as the time given to
// animation-frame callbacks does.
EM_JS(double, wl_frame_time, (), {
  var t = document.timeline ? document.timeline.currentTime : null;
  return (typeof t === 'number' && isFinite(t)) ? t : performance.now();
});

EM_JS(void, wl_page_query, (char* buf, int size), { stringToUTF8(String(location.search), buf, size); });

}  // namespace

void installPage() { wl_install_page(); }
void saveDocuments() { wl_save_documents(); }
void openInNewTab(const std::string& url) { wl_open_in_new_tab(url.c_str()); }
void firstFrameDrawn() { wl_first_frame(); }
void gameEnded() { wl_game_ended(); }
void sceneLive(const std::string& scene) { wl_scene_live(scene.c_str()); }
std::string preferredLanguage() {
  char tag[64] = {};
  wl_preferred_language(tag, sizeof tag);
  return tag;
}
std::string pageQuery() {
  char query[512] = {};
  wl_page_query(query, sizeof query);
  return query;
}
double nowMs() { return emscripten_get_now(); }
double frameTimeMs() { return wl_frame_time(); }

}  // namespace wl::browser
