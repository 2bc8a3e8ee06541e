// The game's state as one JSON object, for the page's tests and for looking into a running game
// from the browser's console: the scene, the display objects with their drawn bounds, the settings
// as a new launch would read them, the sounds and addresses since the last call, the titles of the
// open dialogs, and where the content area sits on the canvas.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wl {

class App;
class Engine;

// The sounds played and addresses opened lately, kept from pass to pass until the state is read.
struct RecentEvents {
  static constexpr std::size_t kLimit = 200;
  std::vector<std::string> sounds, opened;
  // Moves the engine's new events in; the oldest go past the limit.
  void collect(Engine& engine);
  void clear() { sounds.clear(), opened.clear(); }
};

// `renderer` is SDL's name for what draws the frames ("opengles2" on WebGL).
std::string pageStateJson(App& app, const RecentEvents& recent, const std::string& renderer);

}  // namespace wl
