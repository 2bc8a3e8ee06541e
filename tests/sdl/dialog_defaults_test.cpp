// The exit question and the rating prompt open with the button that stays in the game selected,
// so that one Return in the window neither leaves the app nor opens a store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sdl/dialog_input.h"
#include "sdl_test_support.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DialogDefaults, OneReturnStaysInTheGame) {
  struct Case {
    const char* what;
    bool thirdLaunch;  // the rating prompt; otherwise the back key on the title
    const char* title;
    int selected;
    const char* fileAfter;  // rating.data after the Return
  } cases[] = {
      {"exit question", false, "Exit App", 1, "1"},
      {"rating prompt", true, "Enjoying Wavelorn?", 2, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::temp_directory_path() / ("wavelorn-dialogs-" + std::to_string(c.thirdLaunch));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.thirdLaunch) std::ofstream(dir / "rating.data") << "2";
    SessionOptions o;
    o.dataDir = dir.string();
    o.storefront = "google";
    ReplaySession s(o);
    testing::useEmptyScene(s.app(), "title");
    s.ms(5600);
    if (!c.thirdLaunch) s.key("back", true);
    ASSERT_EQ(s.engine().alerts().size(), 1u);
    EXPECT_EQ(s.engine().alerts()[0].title, c.title);
    s.takeOpened();

    DialogInput input(s.engine());
    EXPECT_EQ(input.state().selected, c.selected);
    s.key("return", true);
    EXPECT_TRUE(s.engine().alerts().empty());
    EXPECT_FALSE(s.engine().exitRequested());
    EXPECT_TRUE(s.takeOpened().empty()) << "no store was opened";
    EXPECT_EQ(readFile((dir / "rating.data").string()), c.fileAfter);
    fs::remove_all(dir);
  }
}

TEST(DialogDefaults, EachDialogStartsOnItsOwnDefaultHeldWithinItsButtons) {
  testing::TestEngine engine("");
  engine->showAlert("Marked", "m", {"A", "B", "C"}, {}, 3);
  engine->showAlert("Plain", "p", {"A", "B"});
  engine->showAlert("Wide", "w", {"A", "B"}, {}, 7);
  const auto& alerts = engine->alerts();
  ASSERT_EQ(alerts.size(), 3u);
  EXPECT_EQ(alerts[0].defaultButton, 3);
  EXPECT_EQ(alerts[1].defaultButton, 1);
  EXPECT_EQ(alerts[2].defaultButton, 2) << "a default past the last button selects the last";

  // Keys start on the default of each dialog as it comes to the top.
  DialogInput input(*engine);
  EXPECT_EQ(input.state().selected, 2);
  engine->dispatchKey({"back", true});
  EXPECT_EQ(input.state().selected, 1);
  engine->dispatchKey({"back", true});
  EXPECT_EQ(input.state().selected, 3);
  engine->dispatchKey({"return", true});
  EXPECT_TRUE(engine->alerts().empty());
}

}  // namespace
}  // namespace wl
