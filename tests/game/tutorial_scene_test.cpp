// The tutorial through the real game and its real scripts: each lesson's
// task is done for the machine (as a player would, but directly) and the
// lessons follow each other in order to free practice; every lesson loads
// for every machine kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/cub_types.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr std::int32_t kLessons[] = {1000, 1001, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                     1111, 1112, 1113, 1114, 1115, 1501, 1601, 1900};

std::vector<CubObjBase_CL*> OfType(CubSystemManager_CL& root, std::int32_t type) {
  std::vector<CubObjBase_CL*> out;
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
    if (!n->object->IsRemoved() && n->object->GetTypeId() == type) out.push_back(n->object);
  return out;
}

CubObjBase_CL* First(CubSystemManager_CL& root, std::int32_t type) {
  const auto all = OfType(root, type);
  return all.empty() ? nullptr : all.front();
}

// A shot of the given type, fired by nobody, that hits `target` and goes.
void HitWith(CubSystemManager_CL& root, CubObjBase_CL* target, std::int32_t shot_type) {
  CubObjBase_CL* shot = root.ObjectFactory.CreateObject(shot_type, target->GetPose(), CubAngles{}, 0);
  ASSERT_NE(shot, nullptr) << shot_type;
  target->TakeDamage(10, shot);
  shot->Remove();
}

// Does the task of whatever lesson target stands in the field this pass.
struct Tasks {
  bool lifted = false;
};
void DoTheTask(CubSystemManager_CL& root, Tasks& done) {
  CubPlayer_CL* player = CubPlayerOf(root.ObjectManager.GetPlayer());
  if (!player) return;
  CubGameGui_CL& gui = root.Director.GameGui;

  // Steer point node 5 once the route has one (a stay node that holds).
  for (CubWaypoint* w = player->RouteList; w; w = w->next)
    if (w->sequence == 5) player->SteerPoint = w;

  // 01: keep the circling target ahead of the machine.
  if (CubObjBase_CL* t = First(root, 41000)) {
    CubPose at = player->GetPose();
    at.y -= 1500;
    at.z += 8000;
    t->SetPosition(at);
  }
  // 02: walk onto the marker.
  if (CubObjBase_CL* t = First(root, 41001)) {
    CubPose at = player->GetPose();
    at.x = t->GetPose().x;
    at.z = t->GetPose().z;
    player->SetPosition(at);
  }
  // 03: a jump above 5000, once; the machine falls back by itself.
  if (First(root, 41002) && !done.lifted) {
    CubPose at = player->GetPose();
    at.y = -6000;
    player->SetPosition(at);
    done.lifted = true;
  }
  // 05, 15, 19: destroy the enemies.
  for (std::int32_t type : {41003, 41017})
    for (CubObjBase_CL* e : OfType(root, type))
      if (e->GetHitPoints() > 0) e->TakeDamage(1000, player);
  // 08: the helicopter's refill.
  if (First(root, 41007)) {
    player->Rockets = 120;
    player->GunRounds = 95;
    player->SetHitPoints(player->MaxHitPoints);
  }
  // 09: the truck far ahead, near the middle of the view, spotted and held
  // on the radar.
  if (CubObjBase_CL* t = First(root, 41008)) {
    CubPose at = player->GetPose();
    at.y = 0;
    at.z += 30000;
    t->SetPosition(at);
    t->LastSpottedFrame = static_cast<std::int32_t>(root.FrameCounter) + 1;
    player->Weapon = CubPlayer_CL::kWeaponRadar;
    player->RadarLockId = t->ObjectId;
  }
  // 10: look through the lesson wingman, then work the DLS map while its
  // help page stands.
  if (auto* t = dynamic_cast<CubSimTarget10_CL*>(First(root, 41009))) {
    if (t->Stage == 0) {
      if (t->WingmanId && player->RemoteViewId == 0 && player->RemoteViewDelay == 0) {
        // As the map click does: the view changes after a short delay.
        player->PendingRemoteViewId = t->WingmanId;
        player->RemoteViewDelay = 6;
      }
    } else if (gui.IsPictureVisible(22) && gui.TacticalMapShown) {
      gui.MapZoom += 0.5;
      gui.MapRotation += 1000;
      gui.MapPanX += 20;
      gui.TacticalMapShown = 0;
    }
  }
  // 11 to 13: the CCV's support shot, then guided missiles.
  if (CubObjBase_CL* t = First(root, 41010)) HitWith(root, t, 40011);
  if (CubObjBase_CL* t = First(root, 41011)) HitWith(root, t, 40010);
  if (CubObjBase_CL* t = First(root, 41012)) HitWith(root, t, 40010);
}

struct TutorialRun {
  harness::RunResult result;
  std::vector<std::int32_t> scenes;  // each scene script in the order it started
  std::int32_t final_player_type = -1;
};

TutorialRun Tutorial(int kind, int frames, const std::function<void(CubSystemManager_CL&, int)>& act) {
  TutorialRun run;
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = frames;
  o.kind = kind;
  o.enter_state = CubSceneState::Tutorial;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || root->Director.GetState() != CubSceneState::Tutorial) return;
    const std::int32_t n = root->Director.Executant.Number;
    if (run.scenes.empty() || run.scenes.back() != n) run.scenes.push_back(n);
    act(*root, pass);
    if (CubObjBase_CL* p = root->ObjectManager.GetPlayer()) run.final_player_type = p->GetTypeId();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  run.result = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return run;
}

// Files the game looked for and did not find, but for the settings a first
// start writes.
std::string Missing(const harness::RunResult& r) {
  std::string out;
  for (const std::string& f : r.missing_files)
    if (f != "./config.dat") out += f + " ";
  return out;
}

std::string Scenes(const std::vector<std::int32_t>& v) {
  std::string out;
  for (std::int32_t n : v) out += std::to_string(n) + " ";
  return out;
}

TEST(TutorialScene, TheType12TakesEveryLessonInOrderToFreePractice) {
  Tasks done;
  const TutorialRun run = Tutorial(0, 720, [&](CubSystemManager_CL& root, int) { DoTheTask(root, done); });
  ASSERT_EQ(run.result.exit_status, 0) << run.result.error;
  EXPECT_EQ(Missing(run.result), "");
  const std::vector<std::int32_t> order{1000, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                        1111, 1112, 1113, 1114, 1115, 1501, 1601, 1900};
  EXPECT_EQ(run.scenes, order) << Scenes(run.scenes);
  EXPECT_EQ(run.final_player_type, 0);
  // Free practice fields the enemy showcase under the field's referee.
  const std::string& objects = run.result.state.at("objects");
  EXPECT_NE(objects.find("\"type\": 40299,"), std::string::npos);
  EXPECT_NE(objects.find("\"type\": 18,"), std::string::npos);
}

TEST(TutorialScene, ATargetLeftOutOfViewStartsTheFirstLessonAgain) {
  // Nobody looks: the target leaves the view, and 1001 brings a fresh one.
  const TutorialRun run = Tutorial(0, 260, [](CubSystemManager_CL& root, int) {
    if (CubObjBase_CL* t = First(root, 41000)) {
      CubPose away = t->GetPose();
      away.z = -400000;
      t->SetPosition(away);
    }
  });
  ASSERT_EQ(run.result.exit_status, 0) << run.result.error;
  EXPECT_EQ(run.scenes, (std::vector<std::int32_t>{1000, 1001})) << Scenes(run.scenes);
  EXPECT_NE(run.result.state.at("objects").find("\"type\": 41000,"), std::string::npos);
}

// Each lesson started in turn on the field of 1000, for every machine kind:
// its script runs without a fatal report or a missing file, and the machine
// stays in the player's hands.
TEST(TutorialScene, EveryLessonLoadsForEveryMachineKind) {
  constexpr int kStart = 62;  // after the hand-over and the kinds' branches
  constexpr int kEach = 4;
  for (int kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    std::vector<std::int32_t> started;
    int without_player = 0;
    std::int32_t machine = -1;
    const int frames = kStart + kEach * static_cast<int>(std::size(kLessons)) + 2;
    const TutorialRun run = Tutorial(kind, frames, [&](CubSystemManager_CL& root, int pass) {
      if (pass >= kStart && !root.ObjectManager.GetPlayer()) ++without_player;
      if (pass == kStart)
        if (const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer())) machine = p->GetMachineKind();
      if (pass < kStart || (pass - kStart) % kEach != 0) return;
      const std::size_t i = static_cast<std::size_t>((pass - kStart) / kEach);
      if (i >= std::size(kLessons)) return;
      root.Director.Executant.StartScenario(kLessons[i]);
      started.push_back(kLessons[i]);
    });
    ASSERT_EQ(run.result.exit_status, 0) << run.result.error;
    EXPECT_FALSE(run.result.fatal.has_value());
    EXPECT_EQ(Missing(run.result), "");
    EXPECT_EQ(started.size(), std::size(kLessons));
    EXPECT_EQ(without_player, 0);
    // The kind's own machine takes the lessons.
    EXPECT_EQ(machine, kind == 0 ? 0 : 90000 + kind - 1);
    // The kinds other than the Type-12 leave 1000 by their own branch.
    if (kind != 0) {
      ASSERT_GE(run.scenes.size(), 2u);
      EXPECT_EQ(run.scenes[1], 1115) << Scenes(run.scenes);
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
