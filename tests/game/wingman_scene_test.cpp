// The sample mission in the running game: the walk-in hands over to the
// player, the wingmen close up and report, the unarmed partner collapses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kSampleMission = 20;

// The number fields of each flat object in a JSON list, in order.
std::vector<std::map<std::string, long long>> Records(const std::string& list) {
  std::vector<std::map<std::string, long long>> out;
  const std::regex record("\\{([^{}]*)\\}");
  const std::regex field("\"([a-z_]+)\": (-?[0-9]+)");
  for (auto r = std::sregex_iterator(list.begin(), list.end(), record); r != std::sregex_iterator();
       ++r) {
    const std::string body = (*r)[1];
    std::map<std::string, long long> fields;
    for (auto f = std::sregex_iterator(body.begin(), body.end(), field);
         f != std::sregex_iterator(); ++f)
      fields[(*f)[1]] = std::stoll((*f)[2]);
    out.push_back(fields);
  }
  return out;
}

// The first number field of that name anywhere in a JSON text.
long long Field(const std::string& json, const std::string& name) {
  std::smatch m;
  const std::regex field("\"" + name + "\": (-?[0-9]+)");
  if (!std::regex_search(json, m, field)) ADD_FAILURE() << "no " << name << " in " << json;
  return m.empty() ? 0 : std::stoll(m[1]);
}

harness::RunResult RunMission(int frames, std::function<void(int)> on_pass = nullptr) {
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = frames;
  o.enter_state = CubSceneState::Mission;
  o.mission = kSampleMission;
  o.on_pass = std::move(on_pass);
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return r;
}

TEST(WingmanScene, WalkInHandsOverAndTheWingmenJoinThePlayer) {
  std::vector<long long> player_types;
  harness::RunResult r = RunMission(400, [&](int) {
    if (CubSystemManager_CL* root = CurrentRoot()) {
      if (CubObjBase_CL* p = root->ObjectManager.GetPlayer()) player_types.push_back(p->GetTypeId());
    }
  });
  ASSERT_EQ(r.exit_status, 0) << r.error;
  ASSERT_EQ(r.passes, 400);
  // The placeholder stood first, then the Type-12 it handed over to.
  ASSERT_FALSE(player_types.empty());
  EXPECT_NE(std::find(player_types.begin(), player_types.end(), 99997), player_types.end());
  EXPECT_EQ(player_types.back(), 0);

  const std::string& player = r.state["player"];
  EXPECT_EQ(Field(player, "type"), 0);
  EXPECT_EQ(Field(player, "hp"), 1500);
  const long long px = Field(player, "x"), pz = Field(player, "z");

  std::map<long long, int> seen;  // type, count
  int without_hit_points = 0;
  for (const auto& w : Records(r.state["wingmen"])) {
    const long long type = w.at("type");
    ++seen[type];
    if (w.at("hp") == 0) {
      ++without_hit_points;  // the partner that was made without any
      continue;
    }
    if (type == 9998 || type == 9999) {
      SCOPED_TRACE(type);
      const double d = std::hypot(static_cast<double>(w.at("x") - px),
                                  static_cast<double>(w.at("z") - pz));
      EXPECT_LE(d, 25000.0);
      EXPECT_EQ(w.at("arrival_reported"), 1);
    }
  }
  // 9998 and the zero-hit-point partner report as 9998; the collapsed partner is gone.
  EXPECT_EQ(seen[9998], 2);
  EXPECT_EQ(seen[9999], 1);
  EXPECT_EQ(seen[27], 1);
  EXPECT_EQ(without_hit_points, 1);
}

}  // namespace

namespace {

TEST(WingmanScene, StateNamesThePlaceholderStandingAsThePlayer) {
  harness::RunResult r = RunMission(30);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_EQ(Field(r.state["player"], "type"), 99997);
  // Before the hand-over the wingmen have no player machine to join.
  for (const auto& w : Records(r.state["wingmen"])) EXPECT_EQ(w.at("arrival_reported"), 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
