// Any device clock (before 1970, not a number, infinite, far on) and any platform version text,
// on each platform, through a launch whose rating check asks, the hand-off and a scene that seeds
// the random generator from the clock again (the title or a puzzle): the game gets there, and an
// answer to the prompt is taken.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_game.h"
#include "shell/rating.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  static const char* const kPlatforms[] = {"android", "ios", "desktop"};
  const std::string platform = kPlatforms[data[0] % 3];
  const int puzzle = data[1] % 13;  // 0: the title
  const std::string scene = puzzle == 0 ? "title" : "puzzle" + std::to_string(puzzle);
  double epoch = 0;
  std::memcpy(&epoch, data + 2, sizeof epoch);
  const std::string version(reinterpret_cast<const char*>(data + 10), size - 10);
  // The third launch: the rating check asks (or, on a new enough iOS, the review prompt opens).
  const std::string& dir = wl::fuzz::freshFolder();
  const std::uint8_t third[] = {'2'};
  wl::fuzz::writeFile(dir + "/" + wl::kRatingFile, third, sizeof third);
  wl::fuzz::Game game("en_US", platform, version, epoch, scene);
  game.toTheTitle();
  if (!game.engine.alerts().empty()) game.engine.answerTopAlert(1 + data[0] / 3 % 3);
  game.engine.advance(1000);
  if (game.app.stagewright().getCurrScene() != scene) std::abort();
  return 0;
}
