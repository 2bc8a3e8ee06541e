// Right-to-left lines cut into runs of one direction, in screen order.
#include "engine/sdl/text_runs.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

std::string describe(const std::vector<TextRun>& runs) {
  std::string s;
  for (const TextRun& r : runs) s += std::string(r.rtl ? "R[" : "L[") + r.text + "]";
  return s;
}

TEST(TextRuns, LinesCutIntoVisualRuns) {
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"Hold for 3 seconds", "L[Hold for 3 seconds]"},
      {"", ""},
      {"قيّم التطبيق", "R[قيّم التطبيق]"},
      // A Latin name inside Arabic keeps its letter order; the question mark ends the sentence on the left.
      {"هل تستمتع بـ Wavelorn؟", "R[؟]L[Wavelorn]R[هل تستمتع بـ ]"},
      // Numbers read left to right inside the right-to-left line.
      {"اضغط مطولاً لمدة 12 ثانية", "R[ ثانية]L[12]R[اضغط مطولاً لمدة ]"},
      // A number after a Latin word belongs to it; the space between them too.
      {"العب Wavelorn 2 الآن", "R[ الآن]L[Wavelorn 2]R[العب ]"},
      // Punctuation between two Arabic words stays with them.
      {"نعم، شكراً", "R[نعم، شكراً]"},
      // Neutral characters at either end follow the line's direction.
      {"(Wavelorn) مرحبا", "R[) مرحبا]L[Wavelorn]R[(]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(visualRuns(c.line)), c.expected) << c.line;
    EXPECT_EQ(hasRightToLeft(c.line), std::string(c.expected).find("R[") != std::string::npos) << c.line;
  }
}

TEST(TextRuns, RunsKeepEveryByte) {
  const std::string line = "هل تستمتع بـ Wavelorn؟ 2024 (ok)";
  std::size_t total = 0;
  for (const TextRun& r : visualRuns(line)) total += r.text.size();
  EXPECT_EQ(total, line.size());
}

TEST(TextRuns, DecodesUtf8AndSurvivesBrokenBytes) {
  const auto cps = decodeUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x90\x9F");
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_EQ(cps[0].value, U'a');
  EXPECT_EQ(cps[1].value, U'\u00E9');
  EXPECT_EQ(cps[2].value, U'\u3042');
  EXPECT_EQ(cps[3].value, U'\U0001F41F');
  EXPECT_EQ(cps[3].offset, 6u);

  for (const char* broken : {"\xC3", "\xE3\x81", "\x80\x80", "a\xFFz", "\xF0\x9F\x90"}) {
    const auto bad = decodeUtf8(broken);
    std::size_t bytes = 0;
    for (const CodePoint& cp : bad) bytes += cp.length;
    EXPECT_EQ(bytes, std::string(broken).size());
    EXPECT_NO_THROW(visualRuns(std::string("مرحبا ") + broken));
  }
}

}  // namespace
}  // namespace wl
