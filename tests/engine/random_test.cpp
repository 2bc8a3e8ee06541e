// The random generator: uniform draws, and unrelated sequences for seeds a second apart (the game
// seeds from the clock in whole seconds, so neighbouring seeds are the usual case).
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wl {
namespace {

constexpr std::uint64_t kEpoch = 1700000000;

// Pearson's statistic of counts against equal expectation.
double chiSquare(const std::vector<long>& counts) {
  long n = 0;
  for (long c : counts) n += c;
  const double expected = static_cast<double>(n) / static_cast<double>(counts.size());
  double x = 0;
  for (long c : counts) x += (c - expected) * (c - expected) / expected;
  return x;
}

// The chi-square value that a uniform source exceeds with probability about one in a million
// (Wilson–Hilferty; z = 4.75), for `dof` degrees of freedom.
double chiSquareBound(int dof) {
  const double k = dof, z = 4.75;
  const double t = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
  return k * t * t * t;
}

TEST(Random, DrawsAreUniformWithinAStreamAndAcrossNeighbouringSeeds) {
  struct Case {
    const char* what;
    int bins;
    bool freshSeedEachDraw;  // the first draw after seeding with kEpoch + i, as at each visit
  } cases[] = {{"one die of seven", 7, false},
               {"a hundred bins of next()", 100, false},
               {"first die after each of many seconds", 7, true},
               {"first next() after each of many seconds", 100, true}};
  for (const Case& c : cases) {
    std::vector<long> counts(static_cast<std::size_t>(c.bins), 0);
    Random r;
    r.seed(kEpoch);
    for (int i = 0; i < 700000; ++i) {
      if (c.freshSeedEachDraw) {
        r.seed(kEpoch + static_cast<std::uint64_t>(i));
        r.next();  // the game throws two draws away after seeding
        r.next();
      }
      const int bin = c.bins == 7 ? r.between(1, 7) - 1 : static_cast<int>(r.next() * c.bins);
      ASSERT_GE(bin, 0);
      ASSERT_LT(bin, c.bins);
      ++counts[static_cast<std::size_t>(bin)];
    }
    EXPECT_LT(chiSquare(counts), chiSquareBound(c.bins - 1)) << c.what;
  }
}

TEST(Random, SameSeedSameSequence) {
  Random a, b;
  a.seed(kEpoch);
  b.seed(kEpoch);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.next(), b.next());
}

// Twenty bubble places (103 to 400) from a visit seeded at second s.
std::vector<int> places(std::uint64_t s) {
  Random r;
  r.seed(s);
  std::vector<int> out;
  out.reserve(20);
  for (int i = 0; i < 20; ++i) out.push_back(r.between(103, 400));
  return out;
}

std::size_t commonValues(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<int> both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both.size();
}

TEST(Random, SeedsSecondsApartGiveUnrelatedSequences) {
  // Two unrelated lists of 20 places out of 298 share about 1.3 values; more than 8 happens with
  // a chance of about 2e-5. A stream merely moved on by a draw or two shares nearly all of them.
  const std::vector<int> first = places(kEpoch);
  for (std::uint64_t apart = 1; apart <= 30; ++apart) {
    const std::vector<int> later = places(kEpoch + apart);
    EXPECT_LE(commonValues(first, later), 8u) << apart << " s apart";
    int samePlace = 0;
    for (std::size_t i = 0; i < first.size(); ++i) samePlace += first[i] == later[i];
    EXPECT_LE(samePlace, 2) << apart << " s apart";
  }
}

}  // namespace
}  // namespace wl
