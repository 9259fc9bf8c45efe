// The helicopters and the drone in the running game on the flat ground: the
// held engine start, a friend that climbs at once, the transport at a hot and
// at a clear landing zone, and the drone that meets the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/helicopters/cub_attack_helicopter.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_game_object.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class HelicopterScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = new harness::TempGameDir(true); }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }

  harness::RunResult RunScene(const std::string& script, int frames,
                              std::function<void(int, CubSystemManager_CL&)> watch = {}) {
    dir_->WriteFile("senario/Senario01000.sen",
                    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n0 CMR MANU\n0 CMR INIT 0 -5000 -30000 0 0 0\n" +
                        script);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
    o.on_pass = [this, watch](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      pass_ = pass;
      if (root != observed_) {
        observed_ = root;
        root->ObjectFactory.SetCreationObserver(
            [this](const CubCreationRecord& r) { made_.push_back({pass_, r.typeId}); });
      }
      if (watch) watch(pass, *root);
    };
    return harness::Run(o);
  }
  int CountMade(std::int32_t type) const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(),
                                          [&](const auto& m) { return m.second == type; }));
  }

  std::vector<std::pair<int, std::int32_t>> made_;
  CubSystemManager_CL* observed_ = nullptr;
  int pass_ = 0;
  static harness::TempGameDir* dir_;
};

harness::TempGameDir* HelicopterScene::dir_ = nullptr;

TEST_F(HelicopterScene, AKa50WithoutARouteStaysPut) {
  CubPose last;
  harness::RunResult r = RunScene("1 OBJ CREA 8 -1 0 0 20000 0 0 0\n", 120,
                                  [&](int, CubSystemManager_CL& root) {
                                    if (CubObjBase_CL* k = root.ObjectManager.FindByTypeId(8))
                                      last = k->Pose;
                                  });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_EQ(last.x, 0);
  EXPECT_GE(last.y, -200);  // standing on its gear
  EXPECT_EQ(last.z, 20000);
  EXPECT_EQ(CountMade(32009), 0);  // no exhaust: the engine never ran
}

TEST_F(HelicopterScene, AKa50OnAHeldWaypointLiftsOffOnlyAtFullRotor) {
  // The waypoint times out 200 frames after the creation at pass 1.
  dir_->WriteFile("obj_senario/ObjSenario01380.sen", "0 POB WAYP 1 200 5000 0 0 60000\n");
  int y470 = 0, y620 = 0;
  harness::RunResult r = RunScene("1 OBJ CREA 8 1380 0 0 20000 0 0 0\n", 625,
                                  [&](int pass, CubSystemManager_CL& root) {
                                    CubObjBase_CL* k = root.ObjectManager.FindByTypeId(8);
                                    if (!k) return;
                                    if (pass == 471) y470 = k->Pose.y;
                                    if (pass == 621) y620 = k->Pose.y;
                                  });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_GE(y470, -200);
  EXPECT_LT(y620, -3000);
}

TEST_F(HelicopterScene, AFriendlyAh64dOnAnOrdinaryFirstWaypointClimbsAtOnce) {
  dir_->WriteFile("obj_senario/ObjSenario01381.sen", "0 POB WAYP 0 0 5000 0 0 80000\n");
  int friends = 0, y = 0;
  harness::RunResult r = RunScene("1 OBJ CREA 45 1381 0 0 20000 0 0 0\n", 60,
                                  [&](int, CubSystemManager_CL& root) {
                                    friends = root.Director.FriendlyAliveCount;
                                    if (CubObjBase_CL* a = root.ObjectManager.FindByTypeId(21)) y = a->Pose.y;
                                  });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_LT(y, -500);
  EXPECT_GT(CountMade(32009), 0);  // behind its heat haze
  EXPECT_GE(friends, 1);
}

// A kind-2 first waypoint starts the engine at full rotor as soon as the
// body sees it: the object script appends it at the end of the first pass, so
// the second pass flies. A time-out of 0 is reached in the frame the node is
// made and the node is gone before the body looks: that one stays parked.
TEST_F(HelicopterScene, AFriendlyAh64dOnAKindTwoFirstWaypointFliesFromItsSecondFrame) {
  struct Case {
    int timeout;
    bool flies;
  };
  for (const Case& c : {Case{300, true}, Case{0, false}}) {
    SCOPED_TRACE(c.timeout);
    made_.clear();
    observed_ = nullptr;
    dir_->WriteFile("obj_senario/ObjSenario01383.sen",
                    "0 POB WAYP 2 " + std::to_string(c.timeout) + " 5000 0 0 80000\n");
    int full_from = -1, created = -1, friends = 0, y = 0;
    harness::RunResult r = RunScene("1 OBJ CREA 45 1383 0 0 20000 0 0 0\n", 60,
                                    [&](int pass, CubSystemManager_CL& root) {
                                      root.FrameSkip = 2;
                                      friends = std::max(friends, root.Director.FriendlyAliveCount);
                                      auto* a = dynamic_cast<CubAttackHelicopter_CL*>(
                                          root.ObjectManager.FindByTypeId(21));
                                      if (!a) return;
                                      if (created < 0) created = pass;
                                      if (full_from < 0 && a->RotorSpeed == 20000) full_from = pass;
                                      y = a->Pose.y;
                                    });
    ASSERT_EQ(r.exit_status, 0);
    ASSERT_GE(created, 0);
    EXPECT_GE(friends, 1);
    if (c.flies) {
      // Seen first after its own first pass; full rotor after the second.
      EXPECT_EQ(full_from, created + 1);
      EXPECT_LT(y, -500);
      EXPECT_GT(CountMade(32009), 0);  // behind its heat haze
    } else {
      EXPECT_EQ(full_from, -1);
      EXPECT_GE(y, -200);
      EXPECT_EQ(CountMade(32009), 0);
    }
  }
}

TEST_F(HelicopterScene, TheTransportTurnsAwayFromAHotZoneAndLandsOnAClearOne) {
  // A transport standing on a landing zone waypoint waits there for it to
  // pass, so it flies in over an ordinary waypoint first.
  dir_->WriteFile("obj_senario/ObjSenario01382.sen",
                  "0 POB WAYP 0 0 5000 0 -8000 20000\n0 POB WAYP 1 3000 8000 0 0 0\n");
  for (auto [enemy_x, hot] : std::vector<std::pair<int, bool>>{{29999, true}, {30000, false}}) {
    SCOPED_TRACE(enemy_x);
    made_.clear();
    observed_ = nullptr;
    int lowest = -100000;
    harness::RunResult r = RunScene(
        // The enemy beyond the zone from where the transport comes in, out of its own sensing.
        "1 OBJ CREA 8 -1 0 0 -" + std::to_string(enemy_x) + " 0 0 0\n1 OBJ CREA 4 1382 0 -8000 60000 0 0 0\n",
        700, [&](int, CubSystemManager_CL& root) {
          if (CubObjBase_CL* c = root.ObjectManager.FindByTypeId(4)) lowest = std::max(lowest, c->Pose.y);
        });
    ASSERT_EQ(r.exit_status, 0);
    EXPECT_NE(r.state["statistics"].find(std::string("\"hot_lz\": ") + (hot ? "1" : "0")),
              std::string::npos)
        << r.state["statistics"];
    if (hot) {
      EXPECT_LT(lowest, -5000);  // it stays up
      EXPECT_EQ(CountMade(40100), 0);
    } else {
      EXPECT_GE(lowest, -300);  // down on the ground
      EXPECT_GT(CountMade(40100), 0);
    }
  }
}

// Shot down in a hard bank at speed, the wreck falls and drifts on along its
// nose, meets the ground and is gone, and its side counts one machine fewer.
TEST_F(HelicopterScene, AKa50ShotDownInAHardBankFallsAndLeavesItsSidesCount) {
  int alive_before = -1, highest_after = 0, start_y = -8000;
  bool hit = false, gone = false;
  harness::RunResult r = RunScene(
      "1 OBJ CREA 8 -1 0 0 20000 0 0 0\n", 400, [&](int pass, CubSystemManager_CL& root) {
        CubObjBase_CL* k = root.ObjectManager.FindByTypeId(8);
        if (pass == 120 && k) {
          alive_before = root.Director.EnemyAliveCount;
          auto* heli = dynamic_cast<CubGameObject_CL*>(k);
          ASSERT_NE(heli, nullptr);
          heli->Pose.y = start_y;
          heli->SetAngles(CubAngles{0, 8000, 5000});
          heli->ForwardSpeed = 600;
          heli->OnGround = 0;  // in the air since the last collision pass
          heli->TakeDamage(heli->GetHitPoints(), nullptr);
          hit = heli->GetHitPoints() == 0;
          highest_after = heli->Pose.y;
        } else if (pass > 120) {
          if (k) highest_after = std::min(highest_after, k->Pose.y);
          gone = gone || !k;
          if (gone) {
            EXPECT_EQ(root.Director.EnemyAliveCount, alive_before - 1) << pass;
          }
        }
      });
  ASSERT_EQ(r.exit_status, 0);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(gone);
  EXPECT_GE(highest_after, start_y - 100);  // it never climbs away
}

// The resupply run as a lesson gives it: the transport comes down on its
// landing zone beside the player's Type-12, whose cannon has run dry, and the
// zones it lays fill the cannon again.
TEST_F(HelicopterScene, TheTransportLandsBesideThePlayerAndRefillsItsCannon) {
  dir_->WriteFile("obj_senario/ObjSenario01384.sen", "0 POB WAYP 1 3000 10000 2500 0 0\n");
  std::int32_t emptied_at = -1, rounds = -1;
  int lowest = -100000;
  harness::RunResult r = RunScene(
      "1 OBJ CREA 0 -1 0 -900 0 0 0 0\n1 PLY MANU\n1 OBJ CREA 4 1384 2500 -3000 0 0 0 0\n", 240,
      [&](int pass, CubSystemManager_CL& root) {
        root.FrameSkip = 2;
        auto* player = dynamic_cast<CubPlayer_CL*>(root.ObjectManager.GetPlayer());
        if (!player) return;
        if (emptied_at < 0 && pass >= 3) {
          player->GunRounds = 0;
          emptied_at = pass;
        }
        rounds = player->GunRounds;
        if (CubObjBase_CL* c = root.ObjectManager.FindByTypeId(4)) lowest = std::max(lowest, c->Pose.y);
      });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_GE(lowest, -300);  // down on its zone
  EXPECT_GT(CountMade(40100), 0);
  EXPECT_GT(rounds, 0);  // the cannon is fed again
}

// A machine stands where the transport comes down (the player's wingman on
// its landing spot, or the player himself under it): the transport does not
// settle on that machine's roof, where the zones it lays would float over the
// ground, but moves off it along its length and sets down on the ground
// beside it, and the zones fill the player's cannon.
TEST_F(HelicopterScene, TheTransportComingDownOnAMachineSetsDownBesideIt) {
  dir_->WriteFile("obj_senario/ObjSenario01385.sen", "0 POB WAYP 1 3000 10000 2500 0 0\n");
  struct Row {
    const char* what;
    std::int32_t machine_z;  // from the transport's centre; it faces -z
    bool player_under;
  };
  for (const Row row : {Row{"a machine right under it", 0, false}, Row{"a machine under its nose", -900, false},
                        Row{"a machine under its tail", 900, false}, Row{"the player under it", 0, true}}) {
    SCOPED_TRACE(row.what);
    made_.clear();
    observed_ = nullptr;
    const std::string player_at = row.player_under ? "2500 -900 " + std::to_string(row.machine_z) : "0 -900 0";
    std::string script = "1 OBJ CREA 0 -1 " + player_at + " 0 0 0\n1 PLY MANU\n";
    if (!row.player_under) script += "1 OBJ CREA 9998 -1 2500 -900 " + std::to_string(row.machine_z) + " 0 0 0\n";
    script += "1 OBJ CREA 4 1385 2500 -3000 0 0 0 0\n";
    std::int32_t emptied_at = -1, rounds = -1;
    bool landed = false, clear = false, on_ground = false;
    harness::RunResult r = RunScene(script, 360, [&](int pass, CubSystemManager_CL& root) {
      root.FrameSkip = 2;
      auto* player = dynamic_cast<CubPlayer_CL*>(root.ObjectManager.GetPlayer());
      auto* heli = dynamic_cast<CubGameObject_CL*>(root.ObjectManager.FindByTypeId(4));
      CubObjBase_CL* machine = row.player_under ? player : root.ObjectManager.FindByTypeId(9998);
      if (!player || !heli || !machine) return;
      if (emptied_at < 0 && pass >= 3) {
        player->GunRounds = 0;
        emptied_at = pass;
      }
      rounds = player->GunRounds;
      landed = heli->OnGround != 0 && heli->MoveState == CubGameObject_CL::kStateStand;
      const CubBoundingBox h = CubWorldBox(heli), m = CubWorldBox(machine);
      on_ground = h.yBottom >= -50;  // the flat ground stands at 0
      clear = std::int64_t{h.xMin} + h.sizeX < m.xMin || std::int64_t{m.xMin} + m.sizeX < h.xMin ||
              std::int64_t{h.zMin} + h.sizeZ < m.zMin || std::int64_t{m.zMin} + m.sizeZ < h.zMin;
    });
    ASSERT_EQ(r.exit_status, 0);
    EXPECT_TRUE(landed);
    EXPECT_TRUE(on_ground) << "it stands on the machine";
    EXPECT_TRUE(clear) << "its box meets the machine's";
    EXPECT_GT(CountMade(40100), 0);
    EXPECT_GT(rounds, 0) << "the cannon is still dry";
  }
}

TEST_F(HelicopterScene, ADroneAtGroundHeightIsGoneAtOnceLeavingItsFire) {
  bool seen_after = false;
  harness::RunResult r = RunScene("1 OBJ CREA 33 -1 0 0 20000 0 0 0\n", 10,
                                  [&](int pass, CubSystemManager_CL& root) {
                                    if (pass > 3 && root.ObjectManager.FindByTypeId(33)) seen_after = true;
                                  });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(seen_after);
  EXPECT_EQ(CountMade(33001), 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
