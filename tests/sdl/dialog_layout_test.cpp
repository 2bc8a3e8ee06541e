// Dialog layout with a fake measure (every character half its pixel size wide): wrapping, button
// order and arrangement, hit testing, and that everything stays on the screen.
#include "engine/sdl/dialog_layout.h"

#include <gtest/gtest.h>

#include "engine/sdl/text_runs.h"

namespace wl {
namespace {

// Counts decoded characters, not bytes. At px 10 six kana measure 30, whereas their 18 UTF-8 bytes
// would measure 90 and upset the Japanese wrapping case.
TextSize fakeMeasure(const std::string& text, int px) {
  return {0.5 * px * static_cast<double>(decodeUtf8(text).size()), 1.25 * px};
}

Alert alert(std::string title, std::string message, std::vector<std::string> buttons) {
  Alert a;
  // A fixed id that is not 0, so that a test can tell it was carried into the layout.
  a.id = 7;
  a.title = std::move(title);
  a.message = std::move(message);
  a.buttons = std::move(buttons);
  return a;
}

// Shared edges count as inside, and the slack of 1e-9 absorbs floating-point rounding in the sums.
void expectInside(const PixelRect& inner, const PixelRect& outer) {
  EXPECT_GE(inner.x, outer.x - 1e-9);
  EXPECT_GE(inner.y, outer.y - 1e-9);
  EXPECT_LE(inner.x + inner.w, outer.x + outer.w + 1e-9);
  EXPECT_LE(inner.y + inner.h, outer.y + outer.h + 1e-9);
}

// A width of 60 holds 12 characters: "Would you" has 9 and fits, but adding "like" makes 14, so
// the line breaks there. A word longer than the line is cut, here after each 8 characters at width
// 40, and its remainder shares a line with the next word only if both fit. An empty line in the
// text is kept, and spaces are trimmed at the ends but not between words.
TEST(DialogWrap, BreaksWhereTheTextAllows) {
  struct Case {
    const char* text;
    double maxWidth;  // at px 10 a character is 5 wide
    std::vector<std::string> lines;
  } cases[] = {
      {"Would you like to leave the app?", 1000, {"Would you like to leave the app?"}},
      {"Would you like to leave the app?", 60, {"Would you", "like to", "leave the", "app?"}},
      {"one\ntwo three", 1000, {"one", "two three"}},
      {"one\n\nthree", 1000, {"one", "", "three"}},
      {"Supercalifragilistic word", 40, {"Supercal", "ifragili", "stic", "word"}},
      {"おしつづけてお知らせをけす", 30, {"おしつづけて", "お知らせをけ", "す"}},
      {"  spaced   out  ", 1000, {"spaced   out"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.maxWidth, 10, fakeMeasure), c.lines) << c.text;
    // Measures the expected lines, which the check above has matched with the result, so no
    // wrapped line is wider than its limit.
    for (const std::string& l : c.lines) EXPECT_LE(fakeMeasure(l, 10).width, c.maxWidth) << l;
  }
}

TEST(DialogLayout, ButtonsSideBySideInTheirOrderWhenTheyFit) {
  const DialogLayout L =
      layoutDialog(alert("Exit App", "Would you like to leave the app?", {"NO", "YES"}), 960, 640, 2, fakeMeasure);
  EXPECT_EQ(L.alertId, 7u);
  EXPECT_FALSE(L.stacked);
  ASSERT_EQ(L.buttons.size(), 2u);
  EXPECT_LT(L.buttons[0].x + L.buttons[0].w, L.buttons[1].x);
  EXPECT_DOUBLE_EQ(L.buttons[0].y, L.buttons[1].y);
  EXPECT_EQ(L.labels[0].text, "NO");
  EXPECT_EQ(L.labels[1].text, "YES");
  ASSERT_EQ(L.title.size(), 1u);
  EXPECT_EQ(L.title[0].text, "Exit App");
  // Centred on the window, title above message above buttons.
  EXPECT_NEAR(L.panel.x + L.panel.w / 2, 480, 1e-9);
  EXPECT_NEAR(L.panel.y + L.panel.h / 2, 320, 1e-9);
  EXPECT_LT(L.title[0].box.y, L.message[0].box.y);
  EXPECT_LT(L.message.back().box.y + L.message.back().box.h, L.buttons[0].y);
  for (const PixelRect& b : L.buttons) expectInside(b, L.panel);
  // The label's position in the vector picks the button of the same index, so the loop has to bind
  // by reference: the address of a copy would give no valid index.
  for (const DialogLine& l : L.labels) expectInside(l.box, L.buttons[&l - &L.labels[0]]);
}

TEST(DialogLayout, LongLabelsStackInOrder) {
  const DialogLayout L =
      layoutDialog(alert("Enjoying Wavelorn?", "Support us with a rating in the app store.",
                         {"Rate the app now please", "Remind me later, maybe tomorrow", "No, thanks"}),
                   960, 640, 2, fakeMeasure);
  EXPECT_TRUE(L.stacked);
  ASSERT_EQ(L.buttons.size(), 3u);
  // Stacked buttons keep the order they were given in, the first one on top.
  for (std::size_t i = 1; i < L.buttons.size(); ++i) EXPECT_GT(L.buttons[i].y, L.buttons[i - 1].y);
  for (const PixelRect& b : L.buttons) expectInside(b, L.panel);
  EXPECT_EQ(L.labels[2].text, "No, thanks");
}

TEST(DialogLayout, StaysOnSmallScreensAndWrapsTheMessage) {
  // The unit grows with the window: the first two are both 480 by 320 units and the third is 512
  // by 320, so the same long message has to wrap and fit at each scale.
  for (const auto& [w, h, unit] :
       {std::tuple{480.0, 320.0, 1.0}, std::tuple{240.0, 160.0, 0.5}, std::tuple{2560.0, 1600.0, 5.0}}) {
    const DialogLayout L = layoutDialog(
        alert("Stagewright Class - ERROR",
              "Stagewright ERROR: Failed to load module 'title' - Please check if the file exists and it is correct.",
              {"OK"}),
        w, h, unit, fakeMeasure);
    expectInside(L.panel, {0, 0, w, h});
    EXPECT_GT(L.message.size(), 1u);
    for (const DialogLine& l : L.message) expectInside(l.box, L.panel);
  }
}

// The result counts from 1 and 0 means no button, matching the numbering of dialog answers. The
// second probe, one pixel in from the corner, checks that the whole rectangle responds and not
// just its middle.
TEST(DialogLayout, ButtonAtFindsTheButtonUnderThePoint) {
  const DialogLayout L = layoutDialog(alert("t", "m", {"A", "B", "C"}), 960, 640, 2, fakeMeasure);
  ASSERT_EQ(L.buttons.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const PixelRect& b = L.buttons[i];
    EXPECT_EQ(buttonAt(L, b.x + b.w / 2, b.y + b.h / 2), static_cast<int>(i) + 1);
    EXPECT_EQ(buttonAt(L, b.x + 1, b.y + 1), static_cast<int>(i) + 1);
  }
  // Inside the panel but off its buttons also gives 0, just like a point outside the panel.
  EXPECT_EQ(buttonAt(L, L.panel.x + 2, L.panel.y + 2), 0);
  EXPECT_EQ(buttonAt(L, 0, 0), 0);
  EXPECT_EQ(buttonAt(L, L.buttons[0].x + L.buttons[0].w + 1, L.buttons[0].y + 5), 0);  // the gap
}

TEST(DialogLayout, DialogWithoutButtonsOrText) {
  // With no title, text or buttons the panel still has a height, and its centre at (480, 320) hits
  // nothing.
  const DialogLayout L = layoutDialog(alert("", "", {}), 960, 640, 2, fakeMeasure);
  EXPECT_TRUE(L.buttons.empty());
  EXPECT_TRUE(L.title.empty());
  EXPECT_GT(L.panel.h, 0);
  EXPECT_EQ(buttonAt(L, 480, 320), 0);
}

}  // namespace
}  // namespace wl
