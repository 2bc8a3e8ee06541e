// The affine transform's inverse: it undoes what the transform does, and leaves points alone
// when there is nothing to undo.
#include "engine/geometry.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct InverseCase {
  const char* name;
  Transform t;
};

TEST(TransformInverse, UndoesTheTransform) {
  const InverseCase cases[] = {
      {"identity", Transform{}},
      {"translation", Transform::translate(-106.5, -20)},
      {"scale", Transform::scale(0.25, 2)},
      {"mirror", Transform::scale(-1, 1)},
      {"rotation", Transform::rotate(30)},
      {"all together", Transform::translate(40, -12) * Transform::rotate(-75) * Transform::scale(1.5, 0.5)},
      {"shear", Transform{1, 0, 0.5, 1, 3, 4}},
  };
  const Point points[] = {{0, 0}, {240, 160}, {-17.25, 333.5}};
  for (const InverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Transform inv = c.t.inverse();
    for (const Point p : points) {
      const Point there = c.t.apply(p);
      const Point back = inv.apply(there);
      EXPECT_NEAR(back.x, p.x, 1e-9);
      EXPECT_NEAR(back.y, p.y, 1e-9);
      const Point forth = c.t.apply(inv.apply(p));
      EXPECT_NEAR(forth.x, p.x, 1e-9);
      EXPECT_NEAR(forth.y, p.y, 1e-9);
    }
  }
}

TEST(TransformInverse, OfAMoveIsExact) {
  // A group that only moves gives back touch points to the last bit.
  const Transform t = Transform::translate(-106.5, -20.1);
  const Point p = t.inverse().apply({123.4, 56.7});
  EXPECT_EQ(p.x, 123.4 + 106.5);
  EXPECT_EQ(p.y, 56.7 + 20.1);
}

TEST(TransformInverse, OfAFlatTransformLeavesPointsAlone) {
  const Transform flat[] = {Transform::scale(0, 1), Transform::scale(2, 0), Transform{1, 2, 2, 4, 5, 6}};
  for (const Transform& t : flat) {
    const Point p = t.inverse().apply({12.5, -3});
    EXPECT_EQ(p.x, 12.5);
    EXPECT_EQ(p.y, -3);
  }
}

}  // namespace
}  // namespace wl
