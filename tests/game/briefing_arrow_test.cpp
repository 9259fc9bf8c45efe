// The briefing's route arrows and map plane: the factory's kinds and sizes,
// the model points, how far a route is drawn at a briefing time, its head,
// its dots, bands and arrowhead, and the own route's labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Object/Concreate/briefing/cub_briefing_arrow.h"
#include "Object/Concreate/briefing/cub_briefing_map.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

CubWaypoint Waypoint(std::int32_t x, std::int32_t z, std::uint32_t time, std::uint8_t kind = 0) {
  CubWaypoint w;
  w.x = x;
  w.z = z;
  w.timeout = time;
  w.kind = kind;
  return w;
}

std::vector<std::string> Calls(const std::string& name) {
  std::vector<std::string> out;
  for (const kit::test::CallEntry& e : kit::test::CallLog())
    if (e.name == name) out.push_back(e.args);
  return out;
}

class BriefingArrowTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // High above the start, looking straight down.
    root().Camera.SetPose(At(0, -200000, 0), CubAngles{-9000, 0, 0});
  }
  CubBriefingArrow_CL& Arrow(std::int32_t type = 37000) {
    auto* arrow = dynamic_cast<CubBriefingArrow_CL*>(
        factory().CreateObject(type, At(0, 0, 0), CubAngles{}, 0));
    EXPECT_NE(arrow, nullptr);
    return *arrow;
  }
  // Projects the arrow and draws its route at time t.
  void DrawAt(CubBriefingArrow_CL& arrow, std::uint32_t t) {
    arrow.Update();
    kit::test::ClearCallLog();
    arrow.DrawRoute(t);
  }
  std::vector<std::string> Labels(CubBriefingArrow_CL& arrow, std::uint32_t t) {
    arrow.Update();
    kit::test::ClearCallLog();
    arrow.DrawLabel(t);
    std::vector<std::string> texts;
    const std::vector<std::string> calls = Calls("DrawStringToHandle");
    // Six outline copies, then the text itself: keep the last of each seven.
    for (std::size_t i = 6; i < calls.size(); i += 7) {
      const std::string& args = calls[i];
      const std::size_t a = args.find(' ', args.find(' ') + 1) + 1;
      texts.push_back(args.substr(a, args.find(' ', a) - a));
    }
    return texts;
  }
};

TEST_F(BriefingArrowTest, FactoryMakesTheKindsAndTheMapSizes) {
  const std::uint8_t kinds[] = {0, 1, 2};
  for (std::int32_t type = 37000; type <= 37002; ++type) {
    CubBriefingArrow_CL& arrow = Arrow(type);
    EXPECT_EQ(arrow.Kind, kinds[type - 37000]);
    EXPECT_EQ(arrow.GetTypeId(), 37000);
    EXPECT_EQ(arrow.Bearing, 9000);
    EXPECT_EQ(arrow.LabelFont != -1, type == 37000);
  }
  auto* map = dynamic_cast<CubBriefingMap_CL*>(factory().CreateObject(37104, At(0, 0, 0), {}, 0));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetTypeId(), 37100);
  EXPECT_EQ(map->Width, 100 * 3072);
  EXPECT_EQ(map->Depth, 180 * 3072);
  EXPECT_EQ(map->Corners[0].x, -153600);
  EXPECT_EQ(map->Corners[0].z, 276480);
  EXPECT_EQ(map->Corners[2].x, 153600);
  EXPECT_EQ(map->Corners[2].z, -276480);
}

TEST_F(BriefingArrowTest, MapDrawsItsOneQuadShiftedAndUnculled) {
  auto* map = dynamic_cast<CubBriefingMap_CL*>(factory().CreateObject(37100, At(0, 0, 0), {}, 0));
  ASSERT_NE(map, nullptr);
  map->Update();
  kit::test::ClearCallLog();
  map->Draw();
  const std::vector<std::string> quads = Calls("DrawModiGraph");
  ASSERT_EQ(quads.size(), 1u);
  std::istringstream in(quads[0]);
  int x0, y0;
  in >> x0 >> y0;
  EXPECT_EQ(x0, map->Corners[0].screenX + 80);
  EXPECT_EQ(y0, map->Corners[0].screenY - 100);
}

TEST_F(BriefingArrowTest, OneWaypointIsACircleAtTheStart) {
  CubBriefingArrow_CL& arrow = Arrow();
  arrow.AppendWaypoint(Waypoint(0, 30000, 100));
  for (std::uint32_t t : {0u, 5000u}) {
    DrawAt(arrow, t);
    const std::vector<std::string> circles = Calls("DrawCircle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].rfind(std::to_string(arrow.Pose.screenX + 80) + " " +
                                   std::to_string(arrow.Pose.screenY - 100) + " 12 ",
                               0),
              0u)
        << circles[0];
    EXPECT_TRUE(Calls("DrawTriangle").empty());
  }
}

TEST_F(BriefingArrowTest, HeadFollowsTheClockAndFastSegmentsTakeAQuarter) {
  CubBriefingArrow_CL& arrow = Arrow();
  arrow.AppendWaypoint(Waypoint(0, 10000, 100));
  arrow.AppendWaypoint(Waypoint(0, 20000, 400, 1));
  struct Case {
    std::uint32_t t;
    std::int32_t head_z;
    std::size_t dots;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0, 0, 0, {}},              // only an arrowhead at the start
      {50, 5000, 0, {}},
      {101, 10133, 1, {"00:04", "RESUPPLY"}},  // 1/75 of the way on
      {175, 20000, 1, {"00:04", "RESUPPLY"}},  // reached: 100 + 300 / 4
      {400, 20000, 1, {"00:04", "RESUPPLY"}},  // waiting for its own time
      {401, 20000, 1, {"00:04", "00:24"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    DrawAt(arrow, c.t);
    EXPECT_EQ(arrow.Head.z, c.head_z);
    EXPECT_EQ(Calls("DrawCircle").size(), c.dots);
    // A band of two triangles, then the arrowhead.
    EXPECT_EQ(Calls("DrawTriangle").size(), 3u + 2u * c.dots);
    EXPECT_EQ(Labels(arrow, c.t), c.labels);
  }
  EXPECT_EQ(arrow.Bearing, 9000);  // towards +z
}

TEST_F(BriefingArrowTest, LabelsReadMinutesAndSecondsOfTheMissionClock) {
  CubBriefingArrow_CL& arrow = Arrow();
  arrow.AppendWaypoint(Waypoint(0, 1000, 931));
  arrow.AppendWaypoint(Waypoint(0, 2000, 31 + 15 * 3599, 2));
  EXPECT_EQ(Labels(arrow, 932), (std::vector<std::string>{"01:00", "SWEEP"}));
  EXPECT_EQ(Labels(arrow, 931), (std::vector<std::string>{}));
  EXPECT_EQ(Labels(arrow, 60000), (std::vector<std::string>{"01:00", "59:59"}));
  // Friendly and enemy routes carry no labels.
  CubBriefingArrow_CL& blue = Arrow(37001);
  blue.AppendWaypoint(Waypoint(0, 1000, 931));
  EXPECT_TRUE(Labels(blue, 5000).empty());
}

// A label stands right of its waypoint, level with it, where it reads; one
// that would run into a label already drawn, or go under what the page
// covers, moves to a place beside its waypoint where it reads.
TEST_F(BriefingArrowTest, ALabelKeepsItsPlaceWhereItReadsAndMovesWhereItWouldNot) {
  CubBriefingArrow_CL& arrow = Arrow();
  // The second waypoint a few pixels right of the first, on the same line.
  arrow.AppendWaypoint(Waypoint(0, 1000, 100));
  arrow.AppendWaypoint(Waypoint(3000, 1000, 200));
  arrow.AppendWaypoint(Waypoint(3000, 40000, 90000));
  arrow.Update();
  // Where each label's text was drawn (the last of its seven draws).
  const auto drawn = [&](CubBriefingArrow_CL::LabelSpace* space) {
    kit::test::ClearCallLog();
    arrow.DrawLabel(300, space);
    std::vector<std::pair<int, int>> at;
    const std::vector<std::string> calls = Calls("DrawStringToHandle");
    for (std::size_t i = 6; i < calls.size(); i += 7) {
      std::istringstream args(calls[i]);
      int x, y;
      args >> x >> y;
      at.push_back({x, y});
    }
    return at;
  };
  const int w = GetDrawStringWidthToHandle("00:04", -1, arrow.LabelFont);
  const std::pair<int, int> first{arrow.Points[0].screenX + 96, arrow.Points[0].screenY - 100};
  const std::pair<int, int> second{arrow.Points[1].screenX + 96, arrow.Points[1].screenY - 100};
  ASSERT_EQ(second.second, first.second);
  ASSERT_LT(second.first - first.first, w) << "the usual places are apart";
  const auto apart = [&](std::pair<int, int> a, std::pair<int, int> b) {
    return a.first + w < b.first || b.first + w < a.first || a.second + 15 < b.second ||
           b.second + 15 < a.second;
  };

  CubBriefingArrow_CL::LabelSpace screen;
  std::vector<std::pair<int, int>> at = drawn(&screen);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], first);
  EXPECT_NE(at[1], second);
  EXPECT_TRUE(apart(at[0], at[1])) << at[1].first << "," << at[1].second;

  // The first label's place covered by the page: it moves, clear of the cover.
  CubBriefingArrow_CL::LabelSpace covered;
  covered.covered.push_back({first.first, first.second, first.first + w, first.second + 14});
  at = drawn(&covered);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_TRUE(apart(at[0], first)) << at[0].first << "," << at[0].second;
  EXPECT_TRUE(apart(at[0], at[1]));
}

TEST_F(BriefingArrowTest, OnlyTheFirstHundredWaypointsAreDrawn) {
  CubBriefingArrow_CL& arrow = Arrow();
  for (int i = 1; i <= 120; ++i) arrow.AppendWaypoint(Waypoint(0, 1000 * i, 100u * i));
  EXPECT_EQ(arrow.ModelPointCount, 100u);
  DrawAt(arrow, 1000000);
  EXPECT_EQ(arrow.Head.z, 100000);
  EXPECT_EQ(Calls("DrawCircle").size(), 99u);
}

TEST_F(BriefingArrowTest, ASegmentWithNoTimeToCoverIsSkipped) {
  // At time 0 a first waypoint of time 0 (or a fast one) would divide 0 by 0.
  for (std::uint8_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    CubBriefingArrow_CL& arrow = Arrow();
    arrow.AppendWaypoint(Waypoint(0, 1000, kind == 0 ? 0 : 3, kind));
    arrow.AppendWaypoint(Waypoint(0, 2000, 100));
    DrawAt(arrow, 0);
    EXPECT_EQ(arrow.Head.z, 0);
    const std::vector<std::string> triangles = Calls("DrawTriangle");
    ASSERT_EQ(triangles.size(), 1u);  // the arrowhead alone, at the start
    std::istringstream in(triangles[0]);
    int x1, y1, x2, y2, x3, y3;
    in >> x1 >> y1 >> x2 >> y2 >> x3 >> y3;
    // Its two back corners lie either side of the start.
    EXPECT_NEAR((x1 + x3) / 2, arrow.Pose.screenX + 80, 2);
    EXPECT_NEAR((y1 + y3) / 2, arrow.Pose.screenY - 100, 2);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
