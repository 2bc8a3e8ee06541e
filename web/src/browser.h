// Calls from the game into the page's script (web/js): lasting storage, the history entry of the
// back key, new tabs, and telling the page about the first frame and the end.
#pragma once

#include <string>

namespace wl::browser {

// The documents folder, mounted on IndexedDB by web/js/storage.js before main() runs.
inline constexpr const char* kDocumentsDir = "/documents";
// Where the packed pictures, sounds and fonts appear.
inline constexpr const char* kAssetsDir = "/assets";

void installPage();
void saveDocuments();
void openInNewTab(const std::string& url);
void firstFrameDrawn();
// A scene change is over and the scene takes touches; the first one (the title) lets the page use
// the link for what can wait.
void sceneLive(const std::string& scene);
void gameEnded();
// The browser's first preferred language tag (navigator.languages), "" when it names none.
std::string preferredLanguage();
// The query of the page's address ("?mute=1&kiosk=1"), "" when it has none.
std::string pageQuery();
// Milliseconds of the page's clock.
double nowMs();
// The time of the display frame the page is drawing (the animation frame's own time, which steps
// by whole refreshes of the screen), or the page's clock outside one; same clock as nowMs().
double frameTimeMs();

}  // namespace wl::browser
