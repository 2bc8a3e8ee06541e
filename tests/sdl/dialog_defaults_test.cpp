// The exit question and the rating prompt open with the button that stays in the game selected,
// so that one Return in the window neither leaves the app nor opens a store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/dialog_default.h"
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
    input.key(DialogInput::Key::Press);
    EXPECT_TRUE(s.engine().alerts().empty());
    EXPECT_FALSE(s.engine().exitRequested());
    EXPECT_TRUE(s.takeOpened().empty()) << "no store was opened";
    EXPECT_EQ(readFile((dir / "rating.data").string()), c.fileAfter);
    fs::remove_all(dir);
  }
}

TEST(DialogDefaults, MarksBelongToTheirDialogAndStayInRange) {
  testing::TestEngine engine("");
  const auto marked = engine->showAlert("Marked", "m", {"A", "B", "C"});
  markDefaultButton(*engine, marked, 3);
  const auto plain = engine->showAlert("Plain", "p", {"A", "B"});
  const auto wide = engine->showAlert("Wide", "w", {"A", "B"});
  markDefaultButton(*engine, wide, 7);
  markDefaultButton(*engine, 999, 2);  // no such dialog: nothing is marked
  const auto& alerts = engine->alerts();
  ASSERT_EQ(alerts.size(), 3u);
  EXPECT_EQ(alerts[0].id, marked);
  EXPECT_EQ(defaultButton(*engine, alerts[0]), 3);
  EXPECT_EQ(alerts[1].id, plain);
  EXPECT_EQ(defaultButton(*engine, alerts[1]), 1);
  EXPECT_EQ(defaultButton(*engine, alerts[2]), 2) << "a mark past the last button selects the last";

  // Keys start on the mark of each dialog as it comes to the top.
  std::vector<int> answers;
  DialogInput input(*engine);
  EXPECT_EQ(input.state().selected, 2);
  input.key(DialogInput::Key::Close);
  EXPECT_EQ(input.state().selected, 1);
  input.key(DialogInput::Key::Close);
  EXPECT_EQ(input.state().selected, 3);
  // Another engine's dialog with the same id is not marked.
  testing::TestEngine other("");
  other->showAlert("Marked", "m", {"A", "B", "C"});
  EXPECT_EQ(defaultButton(*other, other->alerts()[0]), 1);
}

}  // namespace
}  // namespace wl
