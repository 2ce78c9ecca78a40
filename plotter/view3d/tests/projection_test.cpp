/*
 * Checks the path from a document's view settings to projected points and back. Box fills in a
 * document, kv_View3D turns it into a View3D with the angles' sines and cosines, the centre and
 * the eye distance, and kv_Project3D and kv_Unproject3D work from that view alone. Points are in
 * scaled units, that is data times scale factor. The projected triple is right, up and depth
 * toward the eye, measured from the box centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "view3d/projection.h"

namespace {

// A box 0..10 x 0..20 x 0..4 centred on (5, 10, 2).
PlotDocument Box(int azimuth, int elevation, double perspective = 0, double sx = 1, double sy = 1, double sz = 1) {
  PlotDocument doc;
  std::memset(&doc, 0, sizeof doc);
  doc.Azimuth = azimuth, doc.Elevation = elevation, doc.Perspective = perspective;
  doc.ScaleFactorX = sx, doc.ScaleFactorY = sy, doc.ScaleFactorZ = sz;
  doc.Settled.ExtentXLow = 0, doc.Settled.ExtentXHigh = 10;
  doc.Settled.ExtentYLow[1] = 0, doc.Settled.ExtentYHigh[1] = 20;
  doc.Settled.ExtentZLow = 0, doc.Settled.ExtentZHigh = 4;
  return doc;
}

// The view takes the azimuth by whole turns into 0..360 and leaves the user's value in the record.
TEST(View3D, AzimuthIsNormalisedForTheView) {
  const struct {
    int stored, normalised;
  } cases[] = {{725, 5}, {-30, 330}, {360, 360}, {0, 0}, {-720, 0}, {1080, 360}, {-2147483647 - 1, 232}};
  // Positive multiples of a turn end at 360 and negative ones at 0. The smallest int checks that
  // nothing overflows: -2147483648 is 128 below a multiple of 360, and 360 - 128 = 232. The sines
  // and cosines are compared exactly, because both views should start from the same normalised
  // angle.
  for (const auto &c : cases) {
    EXPECT_EQ(kv_NormalAzimuth(c.stored), c.normalised) << c.stored;
    PlotDocument doc = Box(c.stored, 30);
    const View3D stored = kv_View3D(doc);
    EXPECT_EQ(doc.Azimuth, c.stored) << c.stored;
    const View3D normalised = kv_View3D(Box(c.normalised, 30));
    EXPECT_EQ(stored.cosA, normalised.cosA) << c.stored;
    EXPECT_EQ(stored.sinA, normalised.sinA) << c.stored;
  }
}

TEST(Project3D, Table) {
  const struct {
    const char *name;
    int azimuth, elevation;
    double sx;
    double x, y, z;  // offsets from the centre in scaled units
    double px, py, depth;
  } cases[] = {
      {"azimuth 90: +X to the right", 90, 0, 1, 3, 0, 0, 3, 0, 0},
      {"azimuth 90: +Y away from the eye", 90, 0, 1, 0, 3, 0, 0, 0, -3},
      {"azimuth 0: +Y to the left", 0, 0, 1, 0, 3, 0, -3, 0, 0},
      {"azimuth 0: +X away from the eye", 0, 0, 1, 3, 0, 0, 0, 0, -3},
      {"azimuth 270: +X to the left", 270, 0, 1, 3, 0, 0, -3, 0, 0},
      {"elevation 90: +Z toward the eye", 0, 90, 1, 0, 0, 2, 0, 0, 2},
      {"elevation 0: +Z up", 45, 0, 1, 0, 0, 2, 0, 2, 0},
      {"a zero scale factor counts as 1", 90, 0, 0, 3, 0, 0, 3, 0, 0},
  };
  for (const auto &c : cases) {
    PlotDocument doc = Box(c.azimuth, c.elevation, 0, c.sx);
    const View3D view = kv_View3D(doc);
    // Repeats the rule that a factor of 0 counts as 1; otherwise the centre would be taken at x =
    // 0 instead of 5.
    const double sx = c.sx == 0 ? 1 : c.sx;
    double out[3];
    kv_Project3D(view, 5 * sx + c.x, 10 + c.y, 2 + c.z, out);
    EXPECT_NEAR(out[0], c.px, 1e-12) << c.name;
    EXPECT_NEAR(out[1], c.py, 1e-12) << c.name;
    EXPECT_NEAR(out[2], c.depth, 1e-12) << c.name;
  }
}

// In doubles the cosine of pi / 2 comes out near 6e-17, not 0, so these exact comparisons need
// right angles to be handled without that rounding error.
TEST(Project3D, AzimuthNinetyIsExact) {
  PlotDocument doc = Box(90, 0);
  EXPECT_EQ(kv_View3D(doc).cosA, 0.0);
  EXPECT_EQ(kv_View3D(doc).sinA, 1.0);
  doc = Box(270, 0);
  EXPECT_EQ(kv_View3D(doc).sinA, -1.0);
}

// A factor of -1 turns data 0..10 into 0..-10. Right on the screen still means a growing scaled x,
// so the data axis runs from right to left: data x 2 lies at -2, three to the right of the centre.
TEST(Project3D, MirroredAxisTurnsAroundTheCentre) {
  PlotDocument doc = Box(90, 0, 0, -1);
  const View3D view = kv_View3D(doc);
  double out[3];
  kv_Project3D(view, -5 + 3, 10, 2, out);  // scaled centre x is -5
  EXPECT_NEAR(out[0], 3, 1e-12);
  kv_Project3D(view, -8, 10, 2, out);  // data x 8 lies 3 to the left
  EXPECT_NEAR(out[0], -3, 1e-12);
}

TEST(View3D, Perspective) {
  // Half the box diagonal: 0.5 * sqrt(100 + 400 + 16).
  const double h = 0.5 * std::sqrt(516.0);
  // Positive values below 1 are raised to 1, which keeps the eye at least half a diagonal from the
  // centre. Zero and negative values give distance 0, the parallel projection.
  const struct { double perspective, distance; } cases[] = {{0.5, h}, {1, h}, {3, 3 * h}, {0, 0}, {-2, 0}};
  for (const auto &c : cases) {
    PlotDocument doc = Box(0, 0, c.perspective);
    const View3D view = kv_View3D(doc);
    EXPECT_NEAR(view.D, c.distance, 1e-9) << c.perspective;
    // At azimuth 0 +X points away from the eye, so the eye stands on the low X side of the centre.
    if (c.distance > 0) { EXPECT_NEAR(view.eyeX, 5 - c.distance, 1e-9); }
  }
}

TEST(Project3D, PerspectiveShrinksFarPoints) {
  PlotDocument doc = Box(90, 0, 1);
  const View3D view = kv_View3D(doc);
  const double D = view.D;
  double near[3], far[3];
  kv_Project3D(view, 5 + 2, 10 - 4, 2, near);  // 4 toward the eye
  kv_Project3D(view, 5 + 2, 10 + 4, 2, far);
  // Offsets are multiplied by D / (D - depth). D is about 11.36 here, so the offset 2 grows to
  // about 3.09 at depth 4 and shrinks to about 1.48 at depth -4. The depth itself is not divided.
  EXPECT_NEAR(near[0], D * 2 / (D - 4), 1e-12);
  EXPECT_NEAR(far[0], D * 2 / (D + 4), 1e-12);
  EXPECT_NEAR(near[2], 4, 1e-12);
}

// The round trip works in perspective too because the projected triple keeps the depth, from which
// the division can be undone. The angles include views along an axis, where two coordinates of the
// box fall together on the screen. Input and result are both in scaled units.
TEST(Unproject3D, InvertsTheProjection) {
  const double points[][3] = {{0, 0, 0}, {10, 20, 4}, {3, 17, 1}, {7.5, 2, 3.9}};
  for (double perspective : {0.0, 1.0, 2.5})
    for (int azimuth : {0, 30, 90, 200, 270})
      for (int elevation : {-40, 0, 30, 90}) {
        PlotDocument doc = Box(azimuth, elevation, perspective, 2, 1, 3);
        const View3D view = kv_View3D(doc);
        for (const auto &p : points) {
          double projected[3], x, y, z;
          kv_Project3D(view, p[0], p[1], p[2], projected);
          kv_Unproject3D(view, projected, x, y, z);
          EXPECT_NEAR(x, p[0], 1e-9);
          EXPECT_NEAR(y, p[1], 1e-9);
          EXPECT_NEAR(z, p[2], 1e-9);
        }
      }
}

}  // namespace
