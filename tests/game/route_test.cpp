// The route list: adding nodes, dodge points, and the rules that drop them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Drives a bare game object through the route calls and checks the linked list of nodes they
// leave. Tests build nodes with a helper, add them by append, push, insert or the dodge-point
// call, then read the list from its head. The frame counter and the registered objects live in the
// shared root and decide timeouts, ground height and the player's place, so a test sets them
// before the call that reads them.
class Walker : public CubObjBase_CL {};

// Gives one height for all places. 777 matches no pose in these tests, so a node found there took
// its y from the ground.
class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 777; }
};

CubWaypoint Node(std::uint8_t kind, std::uint8_t sequence = 0, std::uint32_t radius = 0,
                 std::uint32_t timeout = 0, CubPose at = {}) {
  CubWaypoint w;
  w.kind = kind;
  w.sequence = sequence;
  w.radius = radius;
  w.timeout = timeout;
  w.x = at.x, w.y = at.y, w.z = at.z;
  return w;
}

class RouteTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    walker_.Init(&root(), At(0, 0, 0), CubAngles{});
  }
  // The route as (kind, sequence) pairs from the first node.
  std::vector<std::pair<int, int>> Route() const {
    std::vector<std::pair<int, int>> out;
    for (const CubWaypoint* w = walker_.RouteList; w; w = w->next) out.push_back({w->kind, w->sequence});
    return out;
  }
  int Length() const { return static_cast<int>(Route().size()); }
  // Init empties the route (and leaves the walker where it is).
  void Clear() { walker_.Init(&root(), At(0, 0, 0), CubAngles{}); }

  Walker walker_;
};

// ---- adding ----

TEST_F(RouteTest, AppendedNodesGetAtLeastTheMinimumRadius) {
  struct Case {
    std::uint32_t given, kept;
  } const cases[] = {{0, 10000}, {500, 10000}, {9999, 10000}, {10000, 10000}, {25000, 25000}};
  for (const Case& c : cases) {
    Clear();
    walker_.AppendWaypoint(Node(0, 0, c.given));
    EXPECT_EQ(walker_.RouteList->radius, c.kept) << c.given;
  }
}

TEST_F(RouteTest, AppendedNodesAreNumberedOnAsAByte) {
  // The 99 is dropped: append numbers a node one above the last in the list, and the first of an
  // empty route gets 1.
  walker_.AppendWaypoint(Node(0, 99));
  walker_.AppendWaypoint(Node(0, 99));
  EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
  // With 254 at the tail the next two get 255 and then 0, since the number is held in eight bits.
  walker_.RouteList->next->sequence = 254;
  walker_.AppendWaypoint(Node(1));
  walker_.AppendWaypoint(Node(2));
  EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{0, 1}, {0, 254}, {1, 255}, {2, 0}}));
}

TEST_F(RouteTest, InsertedNodesGoBehindALeadingPriorityRun) {
  // Sequence 255 marks priority, but only an unbroken run from the head counts: {255, 255, 3} puts
  // the new node at index 2, while {3, 255} starts with 3 and puts it at index 0.
  struct Case {
    std::vector<std::uint8_t> sequences;
    int position;  // of the new node
  } const cases[] = {
      {{255, 255, 3}, 2}, {{3, 255}, 0}, {{}, 0}, {{255}, 1}, {{255, 255}, 2},
  };
  for (const Case& c : cases) {
    Clear();
    // Push adds at the head and keeps the given sequence, so walking the case backwards leaves the
    // list in the case's own order.
    for (auto s = c.sequences.rbegin(); s != c.sequences.rend(); ++s) walker_.PushWaypoint(Node(0, *s));
    walker_.InsertWaypoint(Node(9, 42));
    const auto route = Route();
    ASSERT_EQ(route.size(), c.sequences.size() + 1);
    EXPECT_EQ(route[c.position], (std::pair<int, int>{9, 42})) << c.sequences.size();
  }
}

TEST_F(RouteTest, NodesAddedToTheListLieOnTheGround) {
  auto* ground = new FlatGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, 2);
  walker_.AppendWaypoint(Node(0, 0, 0, 0, At(1, 2, 3)));
  walker_.PushWaypoint(Node(1, 0, 0, 0, At(1, 2, 3)));
  walker_.InsertWaypoint(Node(2, 0, 0, 0, At(1, 2, 3)));
  for (const CubWaypoint* w = walker_.RouteList; w; w = w->next) EXPECT_EQ(w->y, 777);
  // A dodge point keeps the walker's own height.
  Clear();
  walker_.MoveBy(At(0, -40, 0));
  walker_.SetWaypointAhead(0);
  EXPECT_EQ(walker_.RouteList->y, -40);
}

// ---- dodge points ----

TEST_F(RouteTest, ADodgePointGoesAheadOfTheRouteAndIsReused) {
  root().FrameCounter = 100;
  walker_.AppendWaypoint(Node(1, 0, 0, 5000));
  // At heading 0 the point lies 15000 ahead along -z and expires 90 frames on: 100 + 90 = 190.
  walker_.SetWaypointAhead(0);
  ASSERT_EQ(Route(), (std::vector<std::pair<int, int>>{{3, 0}, {1, 1}}));
  EXPECT_EQ(walker_.RouteList->z, -15000);
  EXPECT_EQ(walker_.RouteList->radius, 10000u);
  EXPECT_EQ(walker_.RouteList->timeout, 190u);

  root().FrameCounter = 150;
  // The leading kind-3 node is overwritten, not joined by a second, so the length stays 2. Heading
  // 9000 is 90 degrees, which turns the point to -x, and the timeout is renewed to 150 + 90 = 240.
  walker_.SetWaypointAhead(9000);
  ASSERT_EQ(Length(), 2);
  EXPECT_EQ(walker_.RouteList->timeout, 240u);
  EXPECT_NEAR(walker_.RouteList->x, -15000, 1);
  EXPECT_NEAR(walker_.RouteList->z, 0, 1);
}

TEST_F(RouteTest, DestinationsAndPriorityRoutesRefuseDodgePoints) {
  struct Case {
    std::uint8_t kind, sequence;
    bool dodges;
  } const cases[] = {{0, 7, false}, {1, 255, false}, {8, 3, true}, {2, 254, true}};
  // Either mark at the head is enough to refuse: kind 0 even with sequence 7, sequence 255 even
  // with kind 1. 254 is still ordinary.
  for (const Case& c : cases) {
    Clear();
    walker_.PushWaypoint(Node(c.kind, c.sequence));
    walker_.SetWaypointAhead(0);
    EXPECT_EQ(Length(), c.dodges ? 2 : 1) << int{c.kind} << " " << int{c.sequence};
  }
  Clear();
  walker_.SetWaypointAhead(0);
  EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{3, 0}}));
}

// ---- advancing ----

TEST_F(RouteTest, EachKindIsDoneByItsOwnRule) {
  // Kinds 0 and 8 end by distance, the radius itself included; 1, 2, 3, 6 and 9 end once the frame
  // reaches the timeout; 10 ends by either. Kind 7 ends at once with radius and timeout both 0, at
  // its timeout with a radius, and holds with a timeout but radius 0. Kinds 4, 5 and 11 hold.
  // Frames compare unsigned, so 100 is below 0x80000000.
  struct Case {
    std::uint8_t kind;
    std::uint32_t radius, timeout;
    std::int32_t x;  // the node's distance from the walker along x
    std::int32_t frame;
    bool done;
  } const cases[] = {
      {0, 10000, 0, 10000, 500, true},   {0, 10000, 0, 10001, 500, false},
      {8, 20000, 1, 15000, 0, true},     {1, 0, 100, 0, 99, false},
      {1, 0, 100, 0, 100, true},         {2, 0, 100, 0, 101, true},
      {3, 0, 100, 0, 99, false},         {6, 0, 100, 0, 100, true},
      {9, 0, 100, 0, 100, true},         {7, 0, 0, 50000, 0, true},
      {7, 0, 5, 0, 1000000, false},      {7, 10, 100, 0, 100, true},
      {7, 10, 100, 0, 99, false},        {10, 10000, 500, 9000, 0, true},
      {10, 10000, 500, 90000, 500, true}, {10, 10000, 500, 90000, 499, false},
      {4, 100000, 0, 0, 100000, false},  {5, 100000, 0, 0, 100000, false},
      {11, 100000, 0, 0, 100000, false}, {1, 0, 0x80000000u, 0, 100, false},
      {1, 0, 0xFFFFFFFEu, 0, -2, true},
  };
  for (const Case& c : cases) {
    Clear();
    root().FrameCounter = c.frame;
    // Push keeps the radius as given. Append would lift a radius of 0 to 10000, and the kind-7 row
    // with timeout 5 would then end.
    walker_.PushWaypoint(Node(c.kind, 0, c.radius, c.timeout, At(c.x, 0, 0)));
    walker_.AdvanceWaypoints();
    EXPECT_EQ(walker_.RouteList == nullptr, c.done)
        << "kind " << int{c.kind} << " radius " << c.radius << " timeout " << c.timeout;
  }
}

TEST_F(RouteTest, SeveralDoneNodesGoInOneUpdateUntilOneHolds) {
  root().FrameCounter = 200;
  walker_.AppendWaypoint(Node(1, 0, 0, 100));
  walker_.AppendWaypoint(Node(0));  // within its radius of the walker
  walker_.AppendWaypoint(Node(7, 0, 0, 5));
  // Append has raised this radius to 10000, so it is put back to 0 by hand; otherwise the node
  // would end at its timeout of 5 and release the route.
  walker_.RouteList->next->next->radius = 0;
  walker_.AppendWaypoint(Node(1, 0, 0, 100));
  walker_.AdvanceWaypoints();
  // The kind-7 node with radius 0 and a timeout holds the route for good.
  for (int i = 0; i < 100; ++i) {
    root().FrameCounter += 1000;
    walker_.AdvanceWaypoints();
  }
  // Only the head is judged: the last node's timeout of 100 is long past, yet it waits behind the
  // held one.
  EXPECT_EQ(Route(), (std::vector<std::pair<int, int>>{{7, 3}, {1, 4}}));
}

TEST_F(RouteTest, FollowNodesTrackThePlayerAndHoldTheRoute) {
  walker_.AppendWaypoint(Node(4, 0, 0, 0, At(5, 6, 7)));
  walker_.AdvanceWaypoints();
  EXPECT_EQ(walker_.RouteList->x, 5);  // no player: unchanged

  auto* player = new SpyPlayer;
  player->Init(&root(), At(1000, 50, 2000), CubAngles{0, 18000, 0});
  root().ObjectManager.Register(player, 1);
  walker_.AdvanceWaypoints();
  EXPECT_EQ(walker_.RouteList->x, 1000);
  EXPECT_EQ(walker_.RouteList->z, 2000);
  EXPECT_EQ(walker_.RouteList->y, 6);

  walker_.RouteList->kind = 5;
  walker_.AdvanceWaypoints();
  ASSERT_NE(walker_.RouteList, nullptr);
  EXPECT_NEAR(walker_.RouteList->x, 1000, 1);
  // At 180 degrees the offset (0, 0, 30000) turns to -z, giving 2000 - 30000 = -28000.
  EXPECT_EQ(walker_.RouteList->z, 2000 - 30000);
}

TEST_F(RouteTest, AKindFiveNodeKeepsBehindThePlayerAtAnyHeading) {
  // (0, 0, 30000) in the player's frame lies behind its nose, which points
  // along (-sin h, -cos h): at 90 degrees (30000, 0) from it, at 30 degrees
  // (15000, 25980).
  struct Case {
    std::int32_t heading;
    std::int32_t x, z;
  } const cases[] = {
      {9000, 1000 + 30000, 2000},
      {3000, 1000 + 15000, 2000 + 25980},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    // Drops the last case's player, so that the new one is the only one to follow.
    root().ObjectManager.Reset(&root());
    Clear();
    auto* player = new SpyPlayer;
    player->Init(&root(), At(1000, 50, 2000), CubAngles{0, c.heading, 0});
    root().ObjectManager.Register(player, 1);
    walker_.AppendWaypoint(Node(5, 0, 0, 0, At(5, 6, 7)));
    walker_.AdvanceWaypoints();
    ASSERT_NE(walker_.RouteList, nullptr);
    EXPECT_NEAR(walker_.RouteList->x, c.x, 1);
    EXPECT_NEAR(walker_.RouteList->z, c.z, 1);
  }
}

TEST_F(RouteTest, TheUpdateDropsDoneNodesAtItsEnd) {
  root().FrameCounter = 100;
  walker_.AppendWaypoint(Node(1, 0, 0, 100));
  walker_.Update();
  EXPECT_EQ(walker_.RouteList, nullptr);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
