// Aircraft made by scene scripts in the running game on the flat ground: a
// support strike, the distant blast, a low-altitude drop, the gunship and the
// two computer jets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// One factory creation as seen by the observer. A created object can report a different id from
// the one requested, so both are kept.
struct Made {
  int pass;
  std::int32_t type;
  // The object's own GetTypeId, or 0 when the creation gave no object.
  std::int32_t reports;
  CubPose pose;
};

class AircraftScene : public ::testing::Test {
 protected:
  // The directory is shared by the whole suite, so files written by one test are still there for
  // the next. The object scripts therefore use a different number in each test.
  static void SetUpTestSuite() { dir_ = new harness::TempGameDir(true); }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The handler is process-wide and throws, so it is taken off here, which also happens after a
  // failed ASSERT.
  void TearDown() override { SetCubEndProcessHandler(nullptr); }

  // Runs the script on the flat ground, noting what the factory makes and at
  // which pass; `watch` runs at every pass with the root.
  harness::RunResult RunScene(const std::string& script, int frames,
                              std::function<void(int, CubSystemManager_CL&)> watch = {}) {
    // Rewritten on every run and before harness::Run starts. The fixed lines end in a newline, so
    // `script` begins on a line of its own.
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
      // The observer belongs to one root's factory, so a new root needs it set again. Creations
      // before the first pass with a root are not recorded.
      if (root != observed_) {
        observed_ = root;
        root->ObjectFactory.SetCreationObserver([this](const CubCreationRecord& r) {
          // Stamped with the latest pass reported, so tests compare differences between passes.
          // The object's own pose is preferred because creation may have moved it from the
          // requested one.
          made_.push_back(Made{pass_, r.typeId, r.object ? r.object->GetTypeId() : 0,
                               r.object ? r.object->Pose : r.pose});
        });
      }
      if (watch) watch(pass, *root);
    };
    return harness::Run(o);
  }
  // Matches the requested id and gives one entry per creation, in order, so objects made together
  // repeat the same pass.
  std::vector<int> PassesOf(std::int32_t type) const {
    std::vector<int> passes;
    for (const Made& m : made_)
      if (m.type == type) passes.push_back(m.pass);
    return passes;
  }

  std::vector<Made> made_;
  // Only compared with the current root, not dereferenced.
  CubSystemManager_CL* observed_ = nullptr;
  int pass_ = 0;
  static harness::TempGameDir* dir_;
};

harness::TempGameDir* AircraftScene::dir_ = nullptr;

TEST_F(AircraftScene, SupportStrikeBombsItsNode) {
  dir_->WriteFile("obj_senario/ObjSenario01212.sen", "0 POB WAYP 0 0 10000 0 0 0\n");
  harness::RunResult r = RunScene("1 OBJ CREA 9992 1212 0 -50000 400000 0 0 0\n", 360);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.fatal.has_value());
  const std::vector<int> bombs = PassesOf(40014);
  ASSERT_EQ(bombs.size(), 3u);
  // The strike countdown releases bombs at 59, 53 and 47, hence gaps of 6; its flares at 31, 27,
  // 22, 18, 10 and 4 make the six below.
  EXPECT_EQ(bombs[1] - bombs[0], 6);
  EXPECT_EQ(bombs[2] - bombs[1], 6);
  EXPECT_EQ(PassesOf(33002).size(), 6u);
}

TEST_F(AircraftScene, DistantBlastOnMessageFour) {
  dir_->WriteFile("obj_senario/ObjSenario01214.sen", "2 POB ATAK 4\n");
  int flash = 0;
  harness::RunResult r = RunScene("1 OBJ CREA 9993 1214 -100000 -30000 50000 0 9000 0\n", 6,
                                  [&](int, CubSystemManager_CL& root) {
                                    // The flash counts down after it is raised, so the peak over
                                    // all passes is kept.
                                    flash = std::max<int>(flash, root.ObjectManager.FlashCountdown);
                                  });
  ASSERT_EQ(r.exit_status, 0);
  int sprites = 0, flashes = 0;
  for (const Made& m : made_) {
    // The sprites are requested under several ids (31015, 38000, 38001), so they are picked by
    // what they report; the flash is picked by its requested id.
    if (m.reports != 38998 && m.type != 32000) continue;
    EXPECT_LE(std::abs(m.pose.x - 200000), 3000);
    EXPECT_LE(std::abs(m.pose.z - 200000), 3000);
    sprites += m.reports == 38998;
    flashes += m.type == 32000;
  }
  EXPECT_EQ(sprites, 113);
  EXPECT_EQ(flashes, 1);
  EXPECT_EQ(flash, 30);
}

TEST_F(AircraftScene, DropFlightLeavesAWingmanNinePassesAfterItsFirstFlares) {
  dir_->WriteFile("obj_senario/ObjSenario01213.sen", "0 POB WAYP 0 0 10000 0 0 60000\n");
  int friends_before = -1, friends_after = -1;
  harness::RunResult r = RunScene("1 OBJ CREA 8999 1213 0 -50000 160000 0 0 0\n", 110,
                                  [&](int pass, CubSystemManager_CL& root) {
                                    if (pass == 2) friends_before = root.Director.FriendlyAliveCount;
                                    friends_after = root.Director.FriendlyAliveCount;
                                  });
  ASSERT_EQ(r.exit_status, 0);
  const std::vector<int> flares = PassesOf(33002);
  const std::vector<int> wingmen = PassesOf(9999);
  ASSERT_GE(flares.size(), 3u);
  ASSERT_EQ(wingmen.size(), 1u);
  // Passes are in creation order, so equal first and third entries put the whole first salvo in
  // one pass. Later salvoes may follow, hence only a minimum count above.
  EXPECT_EQ(flares[0], flares[2]);
  EXPECT_EQ(wingmen[0] - flares[0], 9);
  EXPECT_EQ(friends_after, friends_before + 1);
}

TEST_F(AircraftScene, GunshipCirclesBackToItsStart) {
  int x600 = 0;
  CubPose last;
  // A full circle takes 1200 updates, 0.3 degrees each. Near pass 600 the gunship is half way
  // round, a diameter of 572600 from its start: -280000 + 572600 = 292600.
  harness::RunResult r = RunScene("0 OBJ CREA 10004 -1 -280000 -300000 0 0 0 0\n", 1201,
                                  [&](int pass, CubSystemManager_CL& root) {
                                    CubObjBase_CL* a = root.ObjectManager.FindByTypeId(10004);
                                    if (!a) return;
                                    if (pass == 600) x600 = a->Pose.x;
                                    last = a->Pose;
                                  });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_NEAR(x600, 292600, 2000);
  EXPECT_NEAR(last.x, -280000, 2000);
  EXPECT_NEAR(last.z, 0, 2000);
}

TEST_F(AircraftScene, JetsFlyFromTheirScripts) {
  dir_->WriteFile("obj_senario/ObjSenario01268.sen", "0 POB WAYP 0 0 20000 0 0 200000\n");
  CubPose a10c_first, a10c_last;
  int a10c_seen = 0;
  std::int32_t mig_slowest = 1 << 30;
  int mig_seen = 0;
  harness::RunResult r = RunScene(
      "1 OBJ CREA 22 1268 0 0 0 0 0 0\n1 OBJ CREA 9989 -1 60000 -25000 0 0 9000 0\n", 90,
      [&](int, CubSystemManager_CL& root) {
        // FindByTypeId may give null; the cast then gives null too and the pass is skipped.
        if (auto* a = dynamic_cast<CubGameObject_CL*>(root.ObjectManager.FindByTypeId(22))) {
          if (a10c_seen++ == 0) a10c_first = a->Pose;
          a10c_last = a->Pose;
        }
        if (auto* m = dynamic_cast<CubGameObject_CL*>(root.ObjectManager.FindByTypeId(9989))) {
          ++mig_seen;
          mig_slowest = std::min(mig_slowest, m->ForwardSpeed);
        }
      });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.fatal.has_value());
  // Of 90 passes, over 80 must show the jet: this allows for a late creation but not an early
  // loss, and ensures both poses were filled in.
  ASSERT_GT(a10c_seen, 80);
  // Made on the zero level, the A-10C starts 30000 up and flies on from there.
  EXPECT_EQ(a10c_first.y, -30000);
  // y grows downwards, so this means still more than 20000 up.
  EXPECT_LT(a10c_last.y, -20000);
  EXPECT_GT(CubObjBase_CL::Distance3D(a10c_first, a10c_last), 20000);
  ASSERT_GT(mig_seen, 80);
  // The minimum covers every sighting, so even one slow pass fails.
  EXPECT_GE(mig_slowest, 1400);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
