// Scenery in the running game, on the flat range: the props that stand on
// the terrain come down to it, the others keep the height they were given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>
#include <regex>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

TEST(SceneryScene, PropsStandOnTheGroundStructuresKeepTheirHeight) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 30000 -1 -2000 -5000 9000 0 0 0\n"
                "0 OBJ CREA 30013 -1 2000 -5000 9000 0 0 0\n"
                "0 OBJ CREA 31017 -1 0 -5000 14000 0 0 0\n"
                "0 OBJ CREA 31018 -1 0 -5000 60000 0 0 0\n"
                "0 OBJ CREA 31023 -1 -4000 -5000 9000 0 0 0\n"
                "0 OBJ CREA 12041 -1 -9000 -5000 20000 0 0 0\n"
                "0 OBJ CREA 12042 -1 9000 -5000 20000 0 0 0\n"
                "0 OBJ CREA 12000 -1 -9000 -5000 30000 0 0 0\n"
                "0 OBJ CREA 12051 -1 9000 -5000 30000 0 0 0\n"
                "0 CMR MANU\n"
                "0 CMR INIT 0 -2500 0 0 0 0\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 5;
  o.enter_state = CubSceneState::Tutorial;
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");

  // type -> the heights listed for it
  std::multimap<int, int> heights;
  const std::string& objects = r.state["objects"];
  static const std::regex kEntry(R"(\{"type": (\d+), "id": -?\d+, "kind": \d+, "x": -?\d+, "y": (-?\d+))");
  for (std::sregex_iterator it(objects.begin(), objects.end(), kEntry), end; it != end; ++it)
    heights.emplace(std::stoi((*it)[1]), std::stoi((*it)[2]));
  ASSERT_EQ(heights.count(30999), 2u);
  for (auto [it, end] = heights.equal_range(30999); it != end; ++it) EXPECT_EQ(it->second, -1);
  ASSERT_EQ(heights.count(31017), 1u);
  EXPECT_EQ(heights.find(31017)->second, -1);
  ASSERT_EQ(heights.count(31018), 1u);
  EXPECT_EQ(heights.find(31018)->second, -5000);
  // Boards and the courtyard and tent dwellings stand on the terrain; the
  // houses keep the height they were given.
  for (int type : {31023, 12041, 12042}) {
    ASSERT_EQ(heights.count(type), 1u) << type;
    EXPECT_EQ(heights.find(type)->second, -1) << type;
  }
  for (int type : {12000, 12051}) {
    ASSERT_EQ(heights.count(type), 1u) << type;
    EXPECT_EQ(heights.find(type)->second, -5000) << type;
  }
  // Each windmill carries its rotor.
  EXPECT_EQ(heights.count(50341), 1u);
  EXPECT_EQ(heights.count(50351), 1u);
}

// Level gun bullets fired along -z at structures on lanes of their own:
// a house's and a container's box stop them below its top and not above;
// walls and trees let them through. The rounds start far enough off for
// their first frames (which meet nothing) to pass; they drop a little a
// frame, so the lane over a box is taken where it crosses the box.
TEST(SceneryScene, BulletsMeetHouseAndContainerBoxesNotWallsOrTrees) {
  harness::TempGameDir dir(true);
  struct Lane {
    int x, y;
    int top;  // the box's top: 0 for a lane that meets nothing that stops it
    bool stops;
  } lanes[] = {{0, -1900, -2052, true},     {0, -2400, -2052, false},   // a house, 2052 tall
               {12000, -400, -550, true},   {12000, -900, -550, false}, // a scale-5 container
               {24000, -150, 0, false},                                  // a garden wall, 200 tall
               {36000, -400, 0, false}};                                 // a tree
  std::string script =
      "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 12000 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 12048 -1 12000 0 0 0 0 0\n"
      "0 OBJ CREA 33200 -1 24000 0 0 0 0 0\n"
      "0 OBJ CREA 30000 -1 36000 0 0 0 0 0\n"
      "0 CMR MANU\n"
      "0 CMR INIT 18000 -3000 -20000 0 0 0\n";
  for (const Lane& l : lanes)
    script += "20 OBJ CREA 40000 -1 " + std::to_string(l.x) + " " + std::to_string(l.y) +
              " 12000 0 0 0\n";
  dir.WriteFile("senario/Senario01000.sen", script);
  // bullet -> its lane; the last z seen of each lane's bullet and its height
  // where it crossed z 0
  std::vector<CubObjBase_CL*> bullets(std::size(lanes), nullptr);
  std::vector<int> last_z(std::size(lanes), 12000);
  std::vector<int> y_at_box(std::size(lanes), 0);
  std::vector<bool> alive(std::size(lanes), false);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 32;
  o.enter_state = CubSceneState::Tutorial;
  o.on_pass = [&](int) {
    if (!CurrentRoot()) return;
    std::vector<bool> now(std::size(lanes), false);
    for (CubObjectListNode* n = CurrentRoot()->ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* b = n->object;
      if (b->GetTypeId() != 40000 || b->IsRemoved()) continue;
      for (std::size_t k = 0; k < std::size(lanes); ++k) {
        if (!bullets[k] && b->Pose.x == lanes[k].x && std::abs(b->Pose.y - lanes[k].y) < 50) bullets[k] = b;
        if (bullets[k] != b) continue;
        now[k] = true;
        if (last_z[k] > 1500 && b->Pose.z <= 1500) y_at_box[k] = b->Pose.y;
        last_z[k] = b->Pose.z;
      }
    }
    alive = now;
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");
  for (std::size_t k = 0; k < std::size(lanes); ++k) {
    SCOPED_TRACE(lanes[k].x);
    SCOPED_TRACE(lanes[k].y);
    ASSERT_NE(bullets[k], nullptr);
    if (lanes[k].stops) {
      EXPECT_FALSE(alive[k]);
      EXPECT_GT(last_z[k], 1140) << "gone at the box";
    } else {
      EXPECT_LT(last_z[k], -1140) << "flown on past it";
      if (lanes[k].top) {
        EXPECT_LT(y_at_box[k], lanes[k].top) << "over the top";
      }
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
