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

}  // namespace

void installPage() { wl_install_page(); }
void saveDocuments() { wl_save_documents(); }
void openInNewTab(const std::string& url) { wl_open_in_new_tab(url.c_str()); }
void firstFrameDrawn() { wl_first_frame(); }
void gameEnded() { wl_game_ended(); }
double nowMs() { return emscripten_get_now(); }

}  // namespace wl::browser
