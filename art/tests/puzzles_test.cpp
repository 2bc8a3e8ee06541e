// Every puzzle's pictures fit together: pieces match their holes, the switch to the finale cannot be
// seen, pieces fill their boxes and can be told apart in the tray, and every puzzle of the game is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tests/outline_bends.h"
#include "tests/test_paths.h"
#include "tools/image_io.h"
#include "tools/manifest.h"
#include "tools/picture_metrics.h"
#include "tools/puzzle_table.h"

namespace {

// The checks compose at @2x, where every position of a puzzle (whole or half units) is a whole pixel.
constexpr int kScale = 2;
constexpr int kScreenW = 480 * kScale, kScreenH = 320 * kScale;
// An edge pixel that changes by more than this at completion is seen as part of a ring.
constexpr double kRingStep = 0.06;
constexpr double kRingMeanAtMost = 0.02, kRingShareAtMost = 0.05;
// A piece in the tray must show a thing: at least this share of its opaque pixels off plain water and sand.
constexpr double kThingShareAtLeast = 0.25;
// A joint that does not overlap opens a wedge along the join as a part turns: more than this many square
// units of background new at the joint, beyond what completion shows open there moved with the parts.
constexpr double kJointOpenAtMost = 3.0;
// How far around the parts' overlap at completion a gap counts as opening at their joint, in units.
constexpr int kJointReach = 6;
// Where two parts meet, their outline may bend by their own turn against each other and by this many
// degrees more, measured over chords of kBendReach units: a step or a spur bends it by 45 to 90.
constexpr double kKinkAtMost = 20.0;
constexpr double kBendReach = 2.0;

std::vector<art::PuzzleTable> tables() {
  std::vector<art::PuzzleTable> out;
  for (const std::string& path : art::puzzleTablePaths(art::testing::artDir() + "/puzzles")) {
    art::PuzzleTable t;
    std::string error;
    if (art::loadPuzzleTable(path, art::puzzleNumbersPath(art::testing::puzzleNumbersDir(), path), t, error))
      out.push_back(t);
    else ADD_FAILURE() << error;
  }
  return out;
}

int px(double contentUnits) { return static_cast<int>(std::lround(contentUnits * kScale)); }

art::Raster picture(const std::string& name, int scale = kScale) {
  const std::size_t dot = name.rfind('.');
  std::string file = name.substr(0, dot);
  if (scale != 1) file.append(1, '@').append(std::to_string(scale)).append(1, 'x');
  file += name.substr(dot);
  art::Raster r;
  std::string error;
  if (!art::loadRaster(art::testing::assetDir() + "/" + file, r, error)) ADD_FAILURE() << error;
  return r;
}

// With WAVELORN_ART_REVIEW naming a folder, a check writes what it measured there as a picture:
// `marked` in red over `r`.
void review(const std::string& name, const art::Raster& r, const art::Mask* marked = nullptr) {
  const char* dir = std::getenv("WAVELORN_ART_REVIEW");
  if (!dir || !*dir) return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const float* p = r.at(x, y);
      float c[4] = {p[0], p[1], p[2], p[3]};
      if (marked && marked->get(x, y)) c[0] = c[3] = 1, c[1] = c[2] = 0;
      auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] =
          byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
    }
  cairo_surface_mark_dirty(s);
  std::string error;
  art::writePng(s, std::string(dir) + "/" + name + ".png", error);
  cairo_surface_destroy(s);
}

std::string testName(const std::string& s) {
  std::string name = s;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

TEST(PuzzleTables, EveryPuzzleHasATableAndADrawing) {
  const auto all = tables();
  ASSERT_GE(all.size(), 2u);
  for (const auto& t : all) {
    EXPECT_TRUE(std::ifstream(art::testing::artDir() + "/puzzles/" + t.name + ".svg").good()) << t.name;
    for (const auto& p : t.pieces) {
      const art::Box b = p.box();
      // Pieces live in the picture window; a box past its edges could never be cut from the drawing.
      // Puzzle 5's right-hand pieces end half a unit past it, under the frame, so that much is allowed.
      const double slack = 0.5 + 1e-9;
      EXPECT_GE(b.x, art::kPictureWindow.x - slack) << p.image;
      EXPECT_LE(b.x + b.width, art::kPictureWindow.x + art::kPictureWindow.width + slack) << p.image;
      EXPECT_GE(b.y, -slack) << p.image;
      EXPECT_LE(b.y + b.height, 320 + slack) << p.image;
    }
  }
}

TEST(PuzzleTables, BrokenTablesAreReportedNotCrashedOn) {
  // The numbers as the build writes them from a definition, and the art table that goes with them.
  const std::string outline = "outline\tx.png\ncover\tx.jpg\n";
  const std::string pieceNumbers = "piece\tp.png\t10\t10\t200\t100\t42\t60\t0.3\n";
  const std::string figureNumbers = "figure\tf.png\t10\t10\t200\t100\t0.5\t0.5\tno\n";
  const std::string numbers = outline + pieceNumbers;
  const std::string head = "thumbnail\tt.png\n";
  const std::string piece = "piece\tp.png\tscenery\tscenery\n";
  struct Case {
    const char* what;
    std::string numbers, table;
  };
  const Case cases[] = {
      {"no pieces", outline, head},
      {"no outline", "cover\tx.jpg\n" + pieceNumbers, head + piece},
      {"no thumbnail", numbers, piece},
      {"a PNG cover", "outline\tx.png\ncover\tx.png\n" + pieceNumbers, head + piece},
      {"a size that is not a number", outline + "piece\tp.png\twide\t10\t200\t100\t42\t60\t0.3\n", head + piece},
      {"half a unit wide", outline + "piece\tp.png\t10.5\t10\t200\t100\t42\t60\t0.3\n", head + piece},
      {"a tray scale of zero", outline + "piece\tp.png\t10\t10\t200\t100\t42\t60\t0\n", head + piece},
      {"too few numbers", outline + "piece\tp.png\t10\t10\t200\t100\n", head + piece},
      {"an unknown kind", numbers, head + "piece\tp.png\tsky\tscenery\n"},
      {"too few cells", numbers, head + "piece\tp.png\tscenery\n"},
      {"a fragment of no figure", numbers, head + "piece\tp.png\tfigure-fragment\tfigure-x\n"},
      {"a figure shown sometime", numbers + figureNumbers, head + piece + "figure\tf.png\tfigure-f\tsometime\n"},
      {"a figure of the start waiting", outline + pieceNumbers + "figure\tf.png\t10\t10\t200\t100\t0.5\t0.5\tyes\n",
       head + piece + "figure\tf.png\tfigure-f\twaiting\n"},
      {"one name twice", numbers, head + piece + piece},
      {"an unknown line", numbers, head + piece + "sparkle\ts.png\n"},
      {"a piece the game does not have", numbers, head + piece + "piece\tq.png\tscenery\tscenery\n"},
      {"a piece of the game left out", numbers + "piece\tq.png\t10\t10\t300\t100\t42\t120\t0.3\n", head + piece},
      {"a figure of the game left out", numbers + figureNumbers, head + piece},
  };
  const std::string numbersPath = ::testing::TempDir() + "/puzzle-broken-numbers.tsv";
  const std::string path = ::testing::TempDir() + "/puzzle-broken.tsv";
  for (const Case& c : cases) {
    std::ofstream(numbersPath) << c.numbers;
    std::ofstream(path) << c.table;
    art::PuzzleTable t;
    std::string error;
    EXPECT_FALSE(art::loadPuzzleTable(path, numbersPath, t, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The same pair, whole, is a table.
  std::ofstream(numbersPath) << numbers + figureNumbers;
  std::ofstream(path) << head + piece + "figure\tf.png\tfigure-f\n";
  art::PuzzleTable t;
  std::string error;
  EXPECT_TRUE(art::loadPuzzleTable(path, numbersPath, t, error)) << error;
  ASSERT_EQ(t.pieces.size(), 1u);
  EXPECT_EQ(t.pieces[0].trayX, 42);
  EXPECT_EQ(t.pieces[0].trayScale, 0.3);
  EXPECT_EQ(t.outline, "x.png");
  EXPECT_FALSE(art::loadPuzzleTable("/nonexistent/puzzle1.tsv", numbersPath, t, error));
  EXPECT_FALSE(art::loadPuzzleTable(path, "/nonexistent/puzzle1.tsv", t, error));
}

// The puzzles' pictures are listed by their tables alone: a puzzle of the game without a table, or one
// of its pictures listed in the manifest as well (drawn twice), stops the build.
TEST(PuzzleTables, EveryPuzzleOfTheGameIsCutByItsTableAlone) {
  const std::string tableDir = art::testing::artDir() + "/puzzles";
  std::vector<art::ManifestEntry> entries;
  std::string error;
  ASSERT_TRUE(art::loadManifest(art::testing::artDir() + "/manifest.tsv", entries, error)) << error;
  ASSERT_TRUE(art::loadPuzzleManifest(tableDir, art::testing::puzzleNumbersDir(), entries, error)) << error;

  std::vector<art::ManifestEntry> twice{{"2fish2.png", 81, 70, "svg/small-fish.svg"}};
  EXPECT_FALSE(art::loadPuzzleManifest(tableDir, art::testing::puzzleNumbersDir(), twice, error));
  EXPECT_NE(error.find("2fish2.png"), std::string::npos) << error;

  const std::string more = ::testing::TempDir() + "/puzzle-numbers-more";
  std::filesystem::remove_all(more);
  std::filesystem::copy(art::testing::puzzleNumbersDir(), more);
  std::filesystem::copy_file(more + "/puzzle1.tsv", more + "/puzzle99.tsv");
  std::vector<art::ManifestEntry> none;
  EXPECT_FALSE(art::loadPuzzleManifest(tableDir, more, none, error));
  EXPECT_NE(error.find("puzzle99"), std::string::npos) << error;
  std::filesystem::remove_all(more);
}

// ---- per puzzle ---------------------------------------------------------------------------------

class PuzzleArt : public ::testing::TestWithParam<art::PuzzleTable> {};

TEST_P(PuzzleArt, OutlineAndCoverFillTheWholeWindow) {
  const auto& t = GetParam();
  for (const std::string& name : {t.outline, t.cover}) {
    const art::Raster r = picture(name);
    ASSERT_EQ(r.width, px(385));
    double least = 1;
    for (size_t i = 3; i < r.px.size(); i += 4) least = std::min<double>(least, r.px[i]);
    EXPECT_EQ(least, 1.0) << name << " lets the background show through";
  }
}

TEST_P(PuzzleArt, PlacedPiecesDoNotOverlap) {
  const auto& t = GetParam();
  std::vector<art::Mask> masks;
  for (const auto& p : t.pieces) {
    const art::Raster r = picture(p.image);
    art::Mask placed = art::Mask::of(kScreenW, kScreenH);
    const art::Mask own = art::cutMask(r);
    for (int y = 0; y < own.height; ++y)
      for (int x = 0; x < own.width; ++x) {
        const int sx = px(p.box().x) + x, sy = px(p.box().y) + y;
        if (own.get(x, y) && sx >= 0 && sy >= 0 && sx < kScreenW && sy < kScreenH) placed.set(sx, sy, true);
      }
    masks.push_back(placed);
  }
  for (size_t i = 0; i < masks.size(); ++i)
    for (size_t j = i + 1; j < masks.size(); ++j) {
      size_t both = 0;
      for (size_t k = 0; k < masks[i].bits.size(); ++k) both += masks[i].bits[k] && masks[j].bits[k];
      const size_t smaller = std::min(masks[i].count(), masks[j].count());
      EXPECT_LE(both, smaller / 100) << t.pieces[i].image << " and " << t.pieces[j].image << " share " << both
                                     << " pixels";
    }
}

// What the game shows the instant before the last snap completes the puzzle, and the instant after:
// both composed from the cut pictures, seen through the frame's window.
TEST_P(PuzzleArt, SwitchToTheFinaleCannotBeSeen) {
  const auto& t = GetParam();
  const art::Raster outline = picture(t.outline), cover = picture(t.cover), frame = picture("puzzleback2.png");
  ASSERT_GT(frame.width, 0);
  art::Raster before = art::Raster::blank(kScreenW, kScreenH);
  const int wx = px(art::kPictureWindow.x);
  art::paintOver(before, outline, wx, 0);
  for (const auto& item : t.stack)
    if (item.shownAtStart) art::paintOver(before, picture(item.image), px(item.box.x), px(item.box.y));
  for (const auto& p : t.pieces) art::paintOver(before, picture(p.image), px(p.box().x), px(p.box().y));

  art::Raster after = before;
  art::paintOver(after, cover, wx, 0);
  for (const auto& item : t.stack) art::paintOver(after, picture(item.image), px(item.box.x), px(item.box.y));

  // The window, less what the frame hides and the back button, which is drawn over both states.
  art::Mask window = art::Mask::of(kScreenW, kScreenH);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = wx; x < kScreenW; ++x) {
      const int fx = x + px(106.5), fy = y + px(20);
      const bool framed = frame.at(fx, fy)[3] >= 0.5f;
      const bool button = x >= px(408) && x < px(468) && y >= px(267.5) && y < px(312.5);
      window.set(x, y, !framed && !button);
    }
  ASSERT_GT(window.count(), static_cast<size_t>(kScreenW * kScreenH / 2));
  const art::Difference d = art::compareInside(before, after, window, 0.10);
  if (std::getenv("WAVELORN_ART_REVIEW")) {
    art::Mask loud = art::Mask::of(kScreenW, kScreenH);
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        const float *p = before.at(x, y), *q = after.at(x, y);
        loud.set(x, y, window.get(x, y) && (std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2])) / 3 > 0.10);
      }
    review(t.name + "-before", before);
    review(t.name + "-changes", after, &loud);
  }
  RecordProperty("meanDifference", std::to_string(d.mean));
  RecordProperty("largestPatch", std::to_string(d.largestPatch));
  EXPECT_LE(d.mean, 0.02) << "the picture changes on average by " << d.mean;
  // 0.2 % of the window is about 15 x 15 units: a snout or a fin tip that pops in is more than that.
  EXPECT_LE(d.largestPatch, 0.002) << "a patch of " << d.largestPatch * 100 << " % of the window changes visibly";

  // A ring: the pieces' edges, where the outline's darkened hole shows through a piece that does not
  // quite cover it, change at completion while the rest of the piece does not.
  art::Mask edges = art::Mask::of(kScreenW, kScreenH);
  for (const auto& p : t.pieces) {
    const art::Mask e = art::edgeOf(picture(p.image));
    for (int y = 0; y < e.height; ++y)
      for (int x = 0; x < e.width; ++x) {
        const int sx = px(p.box().x) + x, sy = px(p.box().y) + y;
        if (e.get(x, y) && sx >= 0 && sy >= 0 && sx < kScreenW && sy < kScreenH && window.get(sx, sy))
          edges.set(sx, sy, true);
      }
  }
  ASSERT_GT(edges.count(), 0u);
  const art::Difference ring = art::compareInside(before, after, edges, kRingStep);
  art::Mask stepped = art::Mask::of(kScreenW, kScreenH);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      if (!edges.get(x, y)) continue;
      const float *p = before.at(x, y), *q = after.at(x, y);
      stepped.set(x, y, (std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2])) / 3 > kRingStep);
    }
  review(t.name + "-rim", after, &stepped);
  const double share = static_cast<double>(stepped.count()) / static_cast<double>(edges.count());
  RecordProperty("edgeMeanDifference", std::to_string(ring.mean));
  RecordProperty("edgeShareStepped", std::to_string(share));
  EXPECT_LE(ring.mean, kRingMeanAtMost) << "the pieces' edges change on average by " << ring.mean;
  EXPECT_LE(share, kRingShareAtMost) << share * 100 << " % of the pieces' edge pixels change visibly at completion";
}

TEST_P(PuzzleArt, NoTwoPiecesLookAlikeInTheTray) {
  const auto& t = GetParam();
  std::vector<art::Look> looks;
  for (const auto& p : t.pieces) looks.push_back(art::lookAt(picture(p.image, 1), p.trayScale));
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GE(art::lookDistance(looks[i], looks[j]), art::kLookAlikeBelow)
          << t.pieces[i].image << " and " << t.pieces[j].image << " look alike in the tray";
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PuzzleArt, ::testing::ValuesIn(tables()),
                         [](const auto& info) { return info.param.name; });

// ---- per piece ----------------------------------------------------------------------------------

struct PieceCase {
  art::PuzzleTable table;
  size_t index = 0;
  const art::PieceRow& piece() const { return table.pieces[index]; }
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.piece().image; }

std::vector<PieceCase> pieceCases() {
  std::vector<PieceCase> out;
  for (const auto& t : tables())
    for (size_t i = 0; i < t.pieces.size(); ++i) out.push_back({t, i});
  return out;
}

class PieceArt : public ::testing::TestWithParam<PieceCase> {};

// The hole is found as the pixels the outline darkens against the cover (the same scenery, undarkened).
TEST_P(PieceArt, MatchesItsHoleInTheOutline) {
  const PieceCase& c = GetParam();
  const art::PieceRow& p = c.piece();
  const art::Raster piece = picture(p.image), outline = picture(c.table.outline);
  // The outline shows the waiting figures in their places, undarkened: so does what it is compared with.
  art::Raster cover = picture(c.table.cover);
  for (const auto& item : c.table.stack)
    if (item.inOutline)
      art::paintOver(cover, picture(item.image), px(item.box.x - art::kPictureWindow.x), px(item.box.y));
  ASSERT_EQ(piece.width, px(p.width));
  ASSERT_EQ(outline.width, cover.width);
  const int ox = px(p.box().x - art::kPictureWindow.x), oy = px(p.box().y);
  // The other pieces' holes may reach into this box; they are not this piece's business.
  art::Mask others = art::Mask::of(piece.width, piece.height);
  for (size_t j = 0; j < c.table.pieces.size(); ++j) {
    if (j == c.index) continue;
    const art::PieceRow& q = c.table.pieces[j];
    const art::Mask m = art::cutMask(picture(q.image));
    const int dx = px(q.box().x - p.box().x), dy = px(q.box().y - p.box().y);
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x)
        if (m.get(x, y) && x + dx >= 0 && y + dy >= 0 && x + dx < others.width && y + dy < others.height)
          others.set(x + dx, y + dy, true);
  }
  art::Mask hole = art::Mask::of(piece.width, piece.height), counted = hole;
  for (int y = 0; y < piece.height; ++y)
    for (int x = 0; x < piece.width; ++x) {
      const int wx = ox + x, wy = oy + y;
      if (wx < 0 || wy < 0 || wx >= outline.width || wy >= outline.height) continue;
      const double lit = cover.luminance(wx, wy), shaded = outline.luminance(wx, wy);
      hole.set(x, y, lit - shaded > std::max(0.06, 0.25 * lit));
      // Near-black outlines of the drawing hardly darken, so they say nothing either way.
      counted.set(x, y, lit >= 0.2 && !others.get(x, y));
    }
  const double iou = art::intersectionOverUnion(art::cutMask(piece), hole, counted);
  EXPECT_GE(iou, 0.95) << p.image << " against its hole in " << c.table.outline;
  RecordProperty("intersectionOverUnion", std::to_string(iou));
}

TEST_P(PieceArt, FillsAtLeastFortyPercentOfItsBox) {
  const art::PieceRow& p = GetParam().piece();
  EXPECT_GE(art::coverage(picture(p.image, 1)), 0.40) << p.image;
}

// Seen at its tray scale, as the game draws it there, a piece shows a part of a figure or an object:
// not only the water and sand of the scenery's backdrop.
TEST_P(PieceArt, ShowsAThingInTheTray) {
  const PieceCase& c = GetParam();
  const art::PieceRow& p = c.piece();
  bool water = false, sand = false;
  for (const auto& b : c.table.backdrops) water = water || b.what == "water", sand = sand || b.what == "sand";
  ASSERT_TRUE(water && sand) << c.table.name << " names no water or no sand colours";
  const double share = art::shareOffBackdrop(art::shrunk(picture(p.image, 1), p.trayScale), c.table.backdrops);
  RecordProperty("shareOffBackdrop", std::to_string(share));
  EXPECT_GE(share, kThingShareAtLeast) << p.image << " shows mostly water and sand in the tray (" << share * 100
                                       << " % of it is anything else)";
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceArt, ::testing::ValuesIn(pieceCases()),
                         [](const auto& info) { return testName(info.param.piece().image); });

// ---- per joint ----------------------------------------------------------------------------------

struct JointCase {
  art::PuzzleTable table;
  size_t index = 0;
  const art::JointRow& joint() const { return table.joints[index]; }
};
void PrintTo(const JointCase& c, std::ostream* os) { *os << c.joint().a << "+" << c.joint().b; }

std::vector<JointCase> jointCases() {
  std::vector<JointCase> out;
  for (const auto& t : tables())
    for (size_t i = 0; i < t.joints.size(); ++i) out.push_back({t, i});
  return out;
}

class JointArt : public ::testing::TestWithParam<JointCase> {};

// The two parts of a joint drawn at one pose, each on its own canvas and stacked as the game draws
// them, on a canvas around both with room for them to turn.
struct JointPose {
  art::Raster a, b, both;
  art::Mask overlap;  // where both parts are opaque
};

struct JointCanvas {
  const art::FigureRow &fa, &fb;
  art::Raster ra, rb;
  double x0 = 0, y0 = 0;
  int w = 0, h = 0;

  explicit JointCanvas(const JointCase& c)
      : fa(*c.table.figure(c.joint().a)), fb(*c.table.figure(c.joint().b)), ra(picture(fa.image)), rb(picture(fb.image)) {
    const art::Box a = fa.box(), b = fb.box();
    const double margin = 0.3 * std::max({a.width, a.height, b.width, b.height});
    x0 = std::min(a.x, b.x) - margin, y0 = std::min(a.y, b.y) - margin;
    w = px(std::max(a.x + a.width, b.x + b.width) + margin - x0);
    h = px(std::max(a.y + a.height, b.y + b.height) + margin - y0);
  }

  JointPose pose(double degreesA, double degreesB) const {
    JointPose p{art::Raster::blank(w, h), art::Raster::blank(w, h), {}, art::Mask::of(w, h)};
    art::paintTurned(p.a, ra, fa.anchorX * ra.width, fa.anchorY * ra.height, (fa.x - x0) * kScale, (fa.y - y0) * kScale,
                     degreesA);
    art::paintTurned(p.b, rb, fb.anchorX * rb.width, fb.anchorY * rb.height, (fb.x - x0) * kScale, (fb.y - y0) * kScale,
                     degreesB);
    // Stacked as the game draws them: the table lists figures bottom to top.
    const bool aBelow = &fa < &fb;
    p.both = aBelow ? p.a : p.b;
    art::paintOver(p.both, aBelow ? p.b : p.a, 0, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.overlap.set(x, y, p.a.at(x, y)[3] >= 0.5f && p.b.at(x, y)[3] >= 0.5f);
    return p;
  }

  // How far, in pixels, the parts carry the point (x, y) of the canvas between completion and a pose:
  // each turns about its own pivot, and the point may belong to either.
  double moved(double x, double y, double degreesA, double degreesB) const {
    const double cx = x0 + x / kScale, cy = y0 + y / kScale;
    return std::max(std::hypot(cx - fa.x, cy - fa.y) * std::fabs(degreesA),
                    std::hypot(cx - fb.x, cy - fb.y) * std::fabs(degreesB)) * M_PI / 180 * kScale;
  }
};

struct Pose {
  const char* what;
  double ra, rb;
};
std::vector<Pose> extremes(const art::JointRow& j) {
  return {Pose{"at the first extreme", j.a1, j.b1}, Pose{"at the other extreme", j.a2, j.b2}};
}

// The two parts drawn at each turning extreme of the finale and compared with the two at completion,
// both unturned: the sway opens no gap between them that completion did not show. (Where two outlines
// run side by side a hair apart, completion shows that hair too, in the placed pieces as well.)
TEST_P(JointArt, OpensNoGapAtEitherExtremeOfTheSway) {
  const JointCase& c = GetParam();
  const art::JointRow& j = c.joint();
  const JointCanvas canvas(c);
  const int w = canvas.w, h = canvas.h;
  std::vector<art::Mask> joints;
  auto gapsAt = [&](const Pose& pose) {
    const JointPose p = canvas.pose(pose.ra, pose.rb);
    art::Mask gaps;
    art::openBetween(p.a, p.b, kScale, &gaps);
    // The joint: where the two parts overlap or nearly touch, and a little around it.
    art::Mask joint = gaps;
    for (size_t i = 0; i < joint.bits.size(); ++i) joint.bits[i] = joint.bits[i] || p.overlap.bits[i];
    joints.push_back(art::grown(joint, kJointReach * kScale));
    return std::make_pair(gaps, p.both);
  };
  const auto [still, stillPicture] = gapsAt({"at completion", 0, 0});
  // How far each pixel lies from what completion shows open already: a corner or a hair there moves
  // with the parts, by as much as they move at that place.
  const int farthest = 40 * kScale;
  const std::vector<int> fromStill = art::distancesTo(still, farthest);
  for (const Pose& pose : extremes(j)) {
    auto [gaps, picture] = gapsAt(pose);
    size_t fresh = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (!gaps.bits[i]) continue;
        if (!joints.front().bits[i]) {  // away from the joint: two parts passing near each other
          gaps.bits[i] = false;
          continue;
        }
        gaps.bits[i] = fromStill[i] > canvas.moved(x + 0.5, y + 0.5, pose.ra, pose.rb) + kScale;
        fresh += gaps.bits[i];
      }
    const double open = static_cast<double>(fresh) / (kScale * kScale);
    review(testName(j.a + "-" + j.b + "-" + pose.what), picture, &gaps);
    RecordProperty(std::string("opened ") + pose.what, std::to_string(open));
    EXPECT_LE(open, kJointOpenAtMost) << j.a << " and " << j.b << " " << pose.what << " (" << pose.ra << ", "
                                      << pose.rb << " degrees) open " << open << " square units between them";
  }
}

// The two parts' joint outline at each turning extreme against the same outline at completion: where
// the parts meet, the silhouette may bend by as much as they turn against each other (a tail swinging
// out of a rounded hip), but no sharper. A hidden edge poking out past the other part, or two edges
// meeting in a step, is a new corner there: a kink, even where no gap opens.
TEST_P(JointArt, OutlineRunsOnSmoothlyAcrossTheJoint) {
  const JointCase& c = GetParam();
  const art::JointRow& j = c.joint();
  const JointCanvas canvas(c);
  const JointPose still = canvas.pose(0, 0);
  const std::vector<art::testing::Bend> before =
      art::testing::bendsAlong(art::testing::outlinesOf(still.both), kBendReach * kScale);
  for (const Pose& pose : extremes(j)) {
    const JointPose p = canvas.pose(pose.ra, pose.rb);
    // The joint: where the parts overlap, now or at completion, and a little around it.
    art::Mask zone = p.overlap;
    for (size_t i = 0; i < zone.bits.size(); ++i) zone.bits[i] = zone.bits[i] || still.overlap.bits[i];
    zone = art::grown(zone, kJointReach * kScale);
    art::testing::Bend at;
    const double sharper = art::testing::sharpestNewBend(
        before, art::testing::bendsAlong(art::testing::outlinesOf(p.both), kBendReach * kScale), zone,
        [&](double x, double y) { return canvas.moved(x, y, pose.ra, pose.rb) + kScale; }, &at);
    const double turn = std::fabs(pose.ra - pose.rb), kink = sharper - turn;
    if (std::getenv("WAVELORN_ART_REVIEW")) {
      art::Mask mark = art::Mask::of(canvas.w, canvas.h);
      if (kink > 0)
        for (int y = std::max(0, static_cast<int>(at.y) - 14); y < std::min(canvas.h, static_cast<int>(at.y) + 14); ++y)
          for (int x = std::max(0, static_cast<int>(at.x) - 14); x < std::min(canvas.w, static_cast<int>(at.x) + 14); ++x)
            mark.set(x, y, std::abs(std::hypot(x - at.x, y - at.y) - 13) < 1);
      review(testName(j.a + "-" + j.b + "-kink-" + pose.what), p.both, &mark);
    }
    RecordProperty(std::string("kink ") + pose.what, std::to_string(kink));
    EXPECT_LE(kink, kKinkAtMost) << j.a << " and " << j.b << " " << pose.what << " (" << pose.ra << ", " << pose.rb
                                 << " degrees): the outline bends " << sharper << " degrees more than at completion near ("
                                 << canvas.x0 + at.x / kScale << ", " << canvas.y0 + at.y / kScale
                                 << "), a corner beyond the parts' own turn of " << turn << " degrees";
  }
}

INSTANTIATE_TEST_SUITE_P(Joints, JointArt, ::testing::ValuesIn(jointCases()),
                         [](const auto& info) { return testName(info.param.joint().a + "_" + info.param.joint().b); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(JointArt);

}  // namespace
