// The Type-12's weapons and views in the running game on a flat range: gun
// presses, held rocket fire, the missile on a locked truck, two flares, the
// wheel's zoom and the remote view through a friendly truck, and a friend
// beyond the usable map that cannot be taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground (map 4); a friendly truck 20000 ahead of a Type-12 facing -z.
constexpr char kRange[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 34 -1 0 0 -20000 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";

constexpr int kKey3 = 4;  // selects the rockets
constexpr int kKey4 = 5;  // selects the missile
constexpr int kKeyQ = 16;  // drops a flare

// Plain values are copied out of the running game, so the tests can compare passes after
// harness::Run has returned. Two defaults carry meaning: truck 0 is no truck in the unit list, and
// missile_target -1 is no missile in the object list.
struct Snapshot {
  std::int32_t gun = 0, rockets = 0, remote = 0, pending = 0, truck = 0;
  std::int32_t seeker_target = 0, flares = 0, missile_target = -1;
  std::uint32_t seeker_lock = 0, truck_hp = 0;
  double zoom = 0;
  std::string message;
};

class PlayerWeaponsScene : public ::testing::Test {
 protected:
  // The scenario has to be on disk before Run hands the directory to the harness. The handler
  // throws, so a request to end the process unwinds as an exception and does not return into the
  // game code that made it.
  void SetUp() override {
    dir_ = std::make_unique<harness::TempGameDir>(true);
    dir_->WriteFile("senario/Senario01000.sen", kRange);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  // The handler is set through a free function, not held by the fixture, so without this call it
  // would stay set for later tests.
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    dir_.reset();
  }

  // A hold is a down event and an up event in a later pass: Button(40, true) with Button(70,
  // false) keeps the button down for 30 passes.
  static harness::InputEvent Button(int pass, bool down) {
    harness::InputEvent e;
    e.pass = pass;
    e.kind = harness::InputEvent::kButton;
    e.a = MOUSE_INPUT_LEFT;
    e.down = down;
    return e;
  }
  static harness::InputEvent Key(int pass, int code, bool down) {
    harness::InputEvent e;
    e.pass = pass;
    e.kind = harness::InputEvent::kKey;
    e.a = code;
    e.down = down;
    return e;
  }
  static harness::InputEvent Wheel(int pass, int notches) {
    harness::InputEvent e;
    e.pass = pass;
    e.kind = harness::InputEvent::kWheel;
    e.a = notches;
    return e;
  }
  // Takes the first unit of type id 10, so it relies on the scenario placing a single truck. Null
  // means that no such unit is listed, which the snapshot records as id 0 with 0 hit points.
  static CubObjBase_CL* Truck(CubSystemManager_CL& root) {
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next)
      if (n->object->GetTypeId() == 10) return n->object;
    return nullptr;
  }
  // Objects already marked as removed may still be linked in the list. Skipping them makes a spent
  // missile or flare count as gone at once.
  static std::vector<CubObjBase_CL*> OfType(CubSystemManager_CL& root, std::int32_t type) {
    std::vector<CubObjBase_CL*> out;
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
      if (n->object && !n->object->IsRemoved() && n->object->GetTypeId() == type)
        out.push_back(n->object);
    return out;
  }

  // Runs the range; snapshots[n] is the machine as pass n left it.
  harness::RunResult Run(std::vector<harness::InputEvent> input, int frames,
                         std::function<void(CubSystemManager_CL&, int)> before = nullptr) {
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
    o.input = std::move(input);
    // The callback of a pass sees what the pass before it left, hence the key pass - 1: the
    // callback of pass 11 fills snapshots_[10]. Nothing is stored while there is no root or no
    // player machine. The before hook runs after the copy, so a change it makes in pass 10 is not
    // yet in snapshots_[9].
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      if (const CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer())) {
        Snapshot s;
        s.gun = p->GunRounds;
        s.rockets = p->Rockets;
        s.remote = p->RemoteViewId;
        s.pending = p->PendingRemoteViewId;
        s.zoom = root->Camera.GetZoomRaw();
        // The text counts as shown only while its frame counter is nonzero; otherwise the snapshot
        // holds an empty string.
        s.message = p->ViewMessageFrames ? p->ViewMessage : "";
        s.seeker_target = p->SeekerTargetId;
        s.seeker_lock = p->SeekerLock;
        s.flares = p->Flares;
        CubObjBase_CL* truck = Truck(*root);
        s.truck = truck ? truck->ObjectId : 0;
        s.truck_hp = truck ? truck->GetHitPoints() : 0;
        for (CubObjBase_CL* m : OfType(*root, 40010))
          s.missile_target = dynamic_cast<CubGameObject_CL*>(m)->TargetId;
        snapshots_[pass - 1] = s;
      }
      if (before) before(*root, pass);
    };
    return harness::Run(o);
  }

  std::unique_ptr<harness::TempGameDir> dir_;
  // Reading a pass that was never stored makes operator[] add a default Snapshot, so a wrong index
  // gives zeros and -1, not an error.
  std::map<int, Snapshot> snapshots_;
};

// Each short press costs one round: 95 before pass 10, 94 after it, 93 after pass 20. The rockets
// go from 120 at ten a frame, so pass 40 leaves 110 and pass 51, the twelfth, leaves 0.
TEST_F(PlayerWeaponsScene, TwoGunPressesThenRocketsHeldToEmpty) {
  const harness::RunResult r = Run({Button(10, true), Button(11, false), Button(20, true),
                                    Button(21, false), Key(30, kKey3, true), Key(31, kKey3, false),
                                    Button(40, true), Button(70, false)},
                                   75);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_EQ(snapshots_[9].gun, 95);
  EXPECT_EQ(snapshots_[10].gun, 94);
  EXPECT_EQ(snapshots_[20].gun, 93);
  EXPECT_EQ(snapshots_[39].rockets, 120);
  // Ten a frame while the button is held, then empty for good.
  for (int pass = 40; pass <= 51; ++pass)
    EXPECT_EQ(snapshots_[pass].rockets, 120 - 10 * (pass - 39)) << pass;
  // The button is still down until pass 70, so this covers both an empty launcher under a held
  // button and the passes after its release.
  for (int pass = 52; pass <= 73; ++pass) EXPECT_EQ(snapshots_[pass].rockets, 0) << pass;
  // The final state still has 93 rounds: holding the button with the rockets selected took nothing
  // from the gun.
  EXPECT_NE(r.state.at("player").find("\"gun\": 93"), std::string::npos);
  EXPECT_NE(r.state.at("player").find("\"rockets\": 0"), std::string::npos);
}

TEST_F(PlayerWeaponsScene, ATruckLockedForTwentyFramesDiesToTheMissile) {
  const harness::RunResult r =
      Run({Key(10, kKey4, true), Key(11, kKey4, false), Button(40, true), Button(41, false)}, 90);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  const std::int32_t truck = snapshots_[9].truck;
  ASSERT_NE(truck, 0);
  EXPECT_EQ(snapshots_[9].seeker_lock, 0u);
  // From the missile's selection the seeker closes 5 a frame on the truck
  // straight ahead: locked after 20 frames.
  for (int pass = 10; pass < 30; ++pass) {
    // Pass 10 leaves 5 x 1 = 5 and pass 29 leaves 5 x 20 = 100.
    EXPECT_EQ(snapshots_[pass].seeker_lock, 5u * static_cast<std::uint32_t>(pass - 9)) << pass;
    EXPECT_EQ(snapshots_[pass].seeker_target, truck) << pass;
  }
  EXPECT_EQ(snapshots_[29].seeker_lock, 100u);
  // Ten passes later the value is unchanged, so the lock stops at 100 and does not go on by 5 a
  // frame.
  EXPECT_EQ(snapshots_[39].seeker_lock, 100u);
  EXPECT_EQ(snapshots_[39].missile_target, -1) << "no missile before the press";
  EXPECT_EQ(snapshots_[40].missile_target, truck);
  // The truck must outlive the launch, or the loop below would not be measuring a missile in
  // flight.
  EXPECT_GT(snapshots_[40].truck_hp, 0u);
  int dead_at = 0;
  // Either sign counts as the kill: the truck has left the unit list, which changes the id, or it
  // is still listed with no hit points. The loop stops at the first such pass.
  for (int pass = 41; pass < 90 && dead_at == 0; ++pass)
    if (snapshots_[pass].truck != truck || snapshots_[pass].truck_hp == 0) dead_at = pass;
  ASSERT_NE(dead_at, 0) << "the truck outlived the missile";
  EXPECT_EQ(snapshots_[dead_at].missile_target, -1) << "the missile ends in the hit";
}

TEST_F(PlayerWeaponsScene, TwoFlaresLeaveToOppositeSides) {
  std::vector<std::int32_t> sides;  // flare x less the machine's x, per live flare
  const harness::RunResult r =
      Run({Key(10, kKeyQ, true), Key(11, kKeyQ, false), Key(14, kKeyQ, true),
           Key(15, kKeyQ, false)},
          26, [&](CubSystemManager_CL& root, int pass) {
            // By now both flares, dropped in passes 10 and 14, have had at least ten passes to
            // move away from the machine.
            if (pass != 25) return;
            const std::int32_t x = root.ObjectManager.GetPlayer()->Pose.x;
            for (CubObjBase_CL* f : OfType(root, 33002)) sides.push_back(f->Pose.x - x);
          });
  ASSERT_EQ(r.exit_status, 0) << r.error;
  // The starting load is read from the run, so the test depends on the two drops and not on how
  // many flares are carried.
  const std::int32_t flares = snapshots_[9].flares;
  EXPECT_EQ(snapshots_[10].flares, flares - 1);
  EXPECT_EQ(snapshots_[14].flares, flares - 2);
  ASSERT_EQ(sides.size(), 2u);
  // Thrown out sideways, one each way, clear of the machine.
  EXPECT_GT(std::abs(sides[0]), 300) << sides[0];
  EXPECT_GT(std::abs(sides[1]), 300) << sides[1];
  // The product is negative only if the two offsets have opposite signs. It is taken in 64 bits
  // because two large 32-bit offsets could overflow.
  EXPECT_LT(static_cast<std::int64_t>(sides[0]) * sides[1], 0) << sides[0] << " " << sides[1];
}

// The first notch zooms by 0.6 a frame, and the fourth step is cut from 3.4 to 3.0. The second
// notch, given when already zoomed in, only marks the truck as pending in pass 30. The view
// switches in pass 35, the sixth update counting pass 30 itself.
TEST_F(PlayerWeaponsScene, WheelZoomsThenLooksThroughTheTruckInTheSixthUpdate) {
  const harness::RunResult r = Run({Wheel(20, 1), Wheel(30, 1)}, 45);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_DOUBLE_EQ(snapshots_[19].zoom, 1.0);
  EXPECT_DOUBLE_EQ(snapshots_[20].zoom, 1.6);
  EXPECT_DOUBLE_EQ(snapshots_[21].zoom, 2.2);
  EXPECT_DOUBLE_EQ(snapshots_[22].zoom, 2.8);
  EXPECT_DOUBLE_EQ(snapshots_[23].zoom, 3.0);
  const std::int32_t truck = snapshots_[30].truck;
  ASSERT_NE(truck, 0);
  EXPECT_EQ(snapshots_[30].pending, truck);
  for (int pass = 30; pass <= 34; ++pass) EXPECT_EQ(snapshots_[pass].remote, 0) << pass;
  EXPECT_EQ(snapshots_[35].remote, truck);
  EXPECT_EQ(snapshots_[43].remote, truck);
  const std::string& player = r.state.at("player");
  EXPECT_NE(player.find("\"remote_view\": " + std::to_string(truck)), std::string::npos) << player;
  EXPECT_NE(player.find("\"zoomed_in\": 1"), std::string::npos);
  EXPECT_NE(player.find("\"view_message\": \"\""), std::string::npos);
}

TEST_F(PlayerWeaponsScene, AFriendBeyondTheUsableMapIsOutOfRange) {
  std::int64_t limit = 0;
  // Before the first notch: the machine 15000 inside the usable edge, facing
  // out, the truck 2000 beyond it, straight ahead.
  const harness::RunResult r = Run({Wheel(20, 1), Wheel(30, 1)}, 33,
                                   [&](CubSystemManager_CL& root, int pass) {
                                     // The hook runs in every pass, but the objects must be moved
                                     // just once.
                                     if (pass != 10) return;
                                     const CubGround_CL* ground = root.ObjectManager.GetGround();
                                     ASSERT_NE(ground, nullptr);
                                     // Half the usable height in world units, widened before the
                                     // multiplication. A MapHeight of 100 would give 70 x 3072 / 2
                                     // = 107520, putting the truck at z -109520 and the machine at
                                     // -92520. They are then 17000 apart, less than the scenario's
                                     // 20000, so distance alone does not explain the refusal.
                                     limit = (static_cast<std::int64_t>(ground->MapHeight) - 30) *
                                             3072 / 2;
                                     CubObjBase_CL* truck = Truck(root);
                                     ASSERT_NE(truck, nullptr);
                                     CubPose t = truck->Pose;
                                     t.z = static_cast<std::int32_t>(-(limit + 2000));
                                     truck->SetPosition(t);
                                     CubObjBase_CL* p = root.ObjectManager.GetPlayer();
                                     CubPose at = p->Pose;
                                     at.z = static_cast<std::int32_t>(-(limit - 15000));
                                     p->SetPosition(at);
                                   });
  ASSERT_EQ(r.exit_status, 0) << r.error;
  // A failed assertion inside the hook leaves only the hook. The limit would still be 0 if the
  // ground was not found, and this line catches that.
  ASSERT_GT(limit, 20000);
  EXPECT_EQ(snapshots_[30].pending, 0);
  EXPECT_EQ(snapshots_[30].message, "OUT OF RANGE");
  EXPECT_NE(r.state.at("player").find("\"view_message\": \"OUT OF RANGE\""), std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
