// Scenery in the running game, on the flat range: the props that stand on
// the terrain come down to it, the others keep the height they were given.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "Control/cub_scene_state.h"
#include "tests/harness/harness.h"

namespace {

TEST(SceneryScene, PropsStandOnTheGroundStructuresKeepTheirHeight) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 30000 -1 -2000 -5000 9000 0 0 0\n"
                "0 OBJ CREA 30013 -1 2000 -5000 9000 0 0 0\n"
                "0 OBJ CREA 31017 -1 0 -5000 14000 0 0 0\n"
                "0 OBJ CREA 31018 -1 0 -5000 60000 0 0 0\n"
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
  // Each windmill carries its rotor.
  EXPECT_EQ(heights.count(50341), 1u);
  EXPECT_EQ(heights.count(50351), 1u);
}

}  // namespace
