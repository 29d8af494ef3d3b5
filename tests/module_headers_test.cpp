// Every module's header in one translation unit, beside the frame's and the
// catalogue's: a routine declared at global scope under a name that another
// header uses too (two Distance, two Min) stops this file from compiling.
// The test itself checks that each module's names are reached through its
// own namespace.
#include <gtest/gtest.h>

#include "angle_from_cosine.h"
#include "arrangement.h"
#include "catalogue.h"
#include "circumscribed_circle.h"
#include "containment.h"
#include "demo_frame.h"
#include "disjoint_sets.h"
#include "face_labels.h"
#include "fill_order.h"
#include "holes.h"
#include "menu.h"
#include "nearer_intersection.h"
#include "normal_line_construction.h"
#include "overlap.h"
#include "perpendicular_geometry.h"
#include "point.h"
#include "segment_crossing_geometry.h"
#include "segment_crossings.h"
#include "segment_distance_geometry.h"
#include "settle.h"
#include "uniform_grid.h"

namespace {

TEST(ModuleHeaders, EachModulesRoutinesAreInItsNamespace) {
  EXPECT_EQ(frame::to_pixel(2.5), 2);
  EXPECT_EQ(vectors::Min(2, 1), 1);
  EXPECT_EQ(vectors::Max(2, 1), 2);
  EXPECT_EQ(vectors::AngleFromCosine(1), 0);
  EXPECT_EQ(circles::NearerIntersection({0, 0}, {10, 0}, {10, 0}, 5), 0.5);
  EXPECT_TRUE(circles::CircumscribedCircle({0, 0}, {10, 0}, {0, 10}).has_value());
  EXPECT_EQ(lines::ConstructNormalLine({0, 0}, 10, 0).F.x, 10);
  EXPECT_EQ(segments::Interpolate(1, 3, 0.5), 2);
  Point I;
  EXPECT_TRUE(segments::SegmentsCross({{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, I));
  EXPECT_TRUE(
      overlap::InsidePolygon(overlap::PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}));
  // Two crossing squares: their eight corners and the two points where the
  // outlines cross.
  overlap::ArrangementBuilder builder;
  EXPECT_EQ(builder.Build({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}})
                .vertices.size(),
            10u);
}

}  // namespace
