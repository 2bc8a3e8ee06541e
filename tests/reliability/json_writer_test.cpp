// The dump's JSON writer places commas and colons itself: nested objects and arrays, empty ones,
// members after a nested value, and the number forms the dump relies on.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tools/replay/json.h"

namespace wl {
namespace {

TEST(JsonWriter, PlacesCommasAndColons) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing; all they write
    // must go through the writer they are given.
    void (*write)(json::Writer&);
    const char* expected;
  };
  const Case cases[] = {
      {"empty object", [](json::Writer& w) { w.beginObject().endObject(); }, "{}"},
      {"empty array", [](json::Writer& w) { w.beginArray().endArray(); }, "[]"},
      {"members", [](json::Writer& w) { w.beginObject().key("a").integer(1).key("b").boolean(false).endObject(); },
       R"({"a":1,"b":false})"},
      {"array of values", [](json::Writer& w) { w.beginArray().number(0.5).null().string("x").count(7).endArray(); },
       R"([0.5,null,"x",7])"},
      {"empty containers as members",
       [](json::Writer& w) {
         w.beginObject();
         // An array closed empty still counts as a member: the next key, "o", must get its comma
         // although nothing was written between the brackets.
         w.key("a").beginArray().endArray();
         w.key("o").beginObject().endObject();
         w.key("z").integer(-3);
         w.endObject();
       },
       R"({"a":[],"o":{},"z":-3})"},
      {"containers in an array",
       [](json::Writer& w) {
         w.beginArray();
         w.beginObject().key("k").integer(1).endObject();
         w.beginObject().endObject();
         w.beginArray().integer(2).integer(3).endArray();
         w.endArray();
       },
       R"([{"k":1},{},[2,3]])"},
      {"members after a nested value",
       [](json::Writer& w) {
         w.beginObject();
         // Two levels close in a row here, and the comma before "s" depends on the outer object
         // still knowing that it already has the member "p".
         w.key("p").beginObject().key("q").beginArray().string("r").endArray().endObject();
         w.key("s").boolean(true);
         w.endObject();
       },
       R"({"p":{"q":["r"]},"s":true})"},
      {"keys are escaped", [](json::Writer& w) { w.beginObject().key("a\"b\n").integer(0).endObject(); },
       R"({"a\"b\n":0})"},
  };
  for (const Case& c : cases) {
    // A new writer for each case, so that no text or pending comma carries over from the one
    // before.
    json::Writer w;
    c.write(w);
    EXPECT_EQ(w.text(), c.expected) << c.name;
  }
}

TEST(JsonWriter, NumbersReadBackExactly) {
  struct Case {
    double v;
    const char* expected;
  };
  // The shortest digits that give the same double back: 16 threes are enough for 1.0 / 3, and
  // 1700000000000 is shorter with an exponent while 123456789 is not. Negative zero loses its
  // sign, which still compares equal.
  const Case cases[] = {{0, "0"},
                        {-0.0, "0"},
                        {1.0 / 3, "0.3333333333333333"},
                        {1e21, "1e+21"},
                        {-106.5, "-106.5"},
                        {1700000000000, "1.7e+12"},
                        {123456789, "123456789"}};
  for (const Case& c : cases) EXPECT_EQ(json::Writer().number(c.v).text(), c.expected) << c.expected;
  // JSON has no literal for infinity, so null keeps the line parseable.
  EXPECT_EQ(json::Writer().number(std::numeric_limits<double>::infinity()).text(), "null");
}

}  // namespace
}  // namespace wl
