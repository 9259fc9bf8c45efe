#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Control/cub_camera.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "Object/Concreate/player/cub_player.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Machine kind and type number are plain fields, so one registered player can pass through all the
// cases of a table.
class TestMachine : public CubPlayer_CL {
 public:
  std::int32_t GetMachineKind() const override { return kind; }
  std::int32_t GetTypeId() override { return type_id; }
  std::int32_t kind = 0;
  std::int32_t type_id = 0;
};

class TestUnit : public CubObjBase_CL {
 public:
  // Gives the remote view a direction of its own, separate from the Angles that say where the
  // unit's body faces.
  CubAngles GetAimAngles() override { return aim; }
  CubAngles aim;
};

class TestGround : public CubGround_CL {
 public:
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return level; }
  std::int32_t level = 0;
};

class CameraTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Starts each test from a camera at the origin with default settings, already linked to the
    // root.
    camera().Init(&root(), CubPose{}, CubAngles{});
  }
  CubCamera_CL& camera() { return root().Camera; }

  TestMachine* AddPlayer(std::int32_t kind = 0) {
    auto* p = new TestMachine;
    p->kind = kind;
    p->Pose = At(1000, -2000, 5000);
    // The values differ from one another so that the sources can be told apart in a result: a view
    // heading of 27200 is 200 + 9000 + 18000.
    p->Angles = CubAngles{0, 9000, 500};
    p->SlideSpeed = 30;
    p->ForwardSpeed = 40;
    p->TurretYaw = 200;
    root().ObjectManager.Register(p, CubRegisterKind::Player);
    return p;
  }
  TestGround* AddGround(std::uint32_t width, std::uint32_t height, std::int32_t level = 0) {
    auto* g = new TestGround;
    g->MapWidth = width;
    g->MapHeight = height;
    g->level = level;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  TestUnit* AddUnit(std::int32_t id, CubPose pose) {
    auto* u = new TestUnit;
    u->ObjectId = id;
    u->Pose = pose;
    u->aim = CubAngles{500, 9000, 0};
    root().ObjectManager.Register(u, CubRegisterKind::Append);
    return u;
  }
  // Reads through the public getter, which includes the eye offset, and not from the stored pose.
  CubPose Eye() {
    CubPose p;
    camera().GetEyePosition(&p);
    return p;
  }
  CubAngles View() {
    CubAngles a;
    camera().GetAngles(&a);
    return a;
  }
};

TEST_F(CameraTest, ZoomIsClampedAndOverriddenByRemoteViewAndLock) {
  struct Case {
    double in, stored;
  } cases[] = {{0.1, 0.2}, {25, 20}, {0.2, 0.2}, {20, 20}, {1.5, 1.5}};
  // The limits 0.2 and 20 are themselves allowed, and values beyond them are stored as the nearest
  // limit.
  for (const Case& c : cases) {
    camera().SetZoom(c.in);
    EXPECT_DOUBLE_EQ(camera().GetZoomRaw(), c.stored) << c.in;
    EXPECT_DOUBLE_EQ(camera().GetZoom(), c.stored) << c.in;
  }
  camera().SetZoom(4.0);
  TestMachine* player = AddPlayer();
  EXPECT_DOUBLE_EQ(camera().GetZoom(), 4.0);
  // A remote view or a lock makes GetZoom answer 1.0 without touching the stored 4.0, so the
  // player's zoom is back once they end.
  player->RemoteViewId = 5;
  EXPECT_DOUBLE_EQ(camera().GetZoom(), 1.0);
  player->RemoteViewId = 0;
  camera().LockFlag = 1;
  EXPECT_DOUBLE_EQ(camera().GetZoom(), 1.0);
  EXPECT_DOUBLE_EQ(camera().GetZoomRaw(), 4.0);
}

TEST_F(CameraTest, InitRestoresTheDefaults) {
  // Each setting is moved off its default first, so a field that Init forgets shows up.
  camera().SetZoom(5);
  camera().SetFollow(0);
  camera().LockFlag = 1;
  camera().BaseEyeOffset = At(1, 2, 3);
  camera().EyeOffset = At(4, 5, 6);
  camera().FrameStamp = 9;
  camera().Init(&root(), At(10, 20, 30), CubAngles{-1, 36000, 100});
  EXPECT_DOUBLE_EQ(camera().GetZoomRaw(), 1.0);
  EXPECT_TRUE(camera().IsFollow());
  EXPECT_FALSE(camera().IsLocked());
  EXPECT_EQ(camera().FrameStamp, 0);
  EXPECT_EQ(camera().PoseStamp, 0);
  EXPECT_EQ(Eye().x, 10);
  EXPECT_EQ(Eye().z, 30);
  EXPECT_EQ(View().pitch, 35999);
  EXPECT_EQ(View().heading, 0);
  EXPECT_EQ(View().roll, 100);
}

TEST_F(CameraTest, SetPoseWrapsAnglesAndGetPoseAddsTheEyeOffset) {
  camera().SetPose(At(100, 200, 300), CubAngles{0, -9000, 72001});
  EXPECT_EQ(camera().Angles.heading, 27000);
  EXPECT_EQ(camera().Angles.roll, 1);
  camera().EyeOffset = At(1, -2, 3);
  CubPose p;
  CubAngles a;
  camera().GetPose(&p, &a);
  EXPECT_EQ(p.x, 101);
  EXPECT_EQ(p.y, 198);
  EXPECT_EQ(p.z, 303);
  EXPECT_EQ(a.heading, 27000);
  // The displacement of a pose change discounts the eye offset.
  camera().SetPose(At(150, 200, 300), CubAngles{});
  CubPose motion;
  camera().GetMotion(&motion);
  // The motion runs from the old eye to the new pose: 150 - 101 = 49, 200 - 198 = 2 and 300 - 303
  // = -3.
  EXPECT_EQ(motion.x, 49);
  EXPECT_EQ(motion.y, 2);
  EXPECT_EQ(motion.z, -3);
}

TEST_F(CameraTest, FrameMotionAddsUpWithinAFrameAndClearsAfterTwo) {
  // With following off, FollowPlayer moves nothing and merely starts a new frame, so the moves
  // below are the only source of motion.
  camera().SetFollow(0);
  auto motion = [&] {
    CubPose m;
    camera().GetMotion(&m);
    return m;
  };
  camera().FollowPlayer();  // frame 1
  camera().MovePose(At(10, 0, 0), CubAngles{0, 100, 0});
  camera().MovePose(At(5, 1, 0), CubAngles{0, -200, 0});
  EXPECT_EQ(motion().x, 15);
  EXPECT_EQ(motion().y, 1);
  EXPECT_EQ(Eye().x, 15);
  // 100 - 200 leaves -100, which the getter wraps to 35900.
  EXPECT_EQ(View().heading, 35900);

  camera().FollowPlayer();  // frame 2: a new move replaces the motion
  camera().MovePose(At(0, 0, 7), CubAngles{});
  EXPECT_EQ(motion().x, 0);
  EXPECT_EQ(motion().z, 7);

  // Frames 3 and 4 pass without a change; the follow that starts frame 5 clears it.
  camera().FollowPlayer();
  EXPECT_EQ(motion().z, 7);
  camera().FollowPlayer();
  EXPECT_EQ(motion().z, 7);
  camera().FollowPlayer();
  EXPECT_EQ(motion().z, 0);
}

TEST_F(CameraTest, EyeOffsetTurnsWithTheCamera) {
  camera().SetFollow(0);
  camera().SetPose(At(1000, 0, 0), CubAngles{0, 9000, 0});
  camera().BaseEyeOffset = At(0, 0, 100);
  // The frame counter must go up by one even though the camera does not follow the player.
  const std::int32_t stamp = camera().FrameStamp;
  camera().FollowPlayer();
  // Forward of a camera at heading 9000 is +x.
  EXPECT_NEAR(Eye().x, 1100, 1);
  EXPECT_NEAR(Eye().z, 0, 1);
  EXPECT_EQ(camera().FrameStamp, stamp + 1);
}

// Objects face -z at heading 0 while the camera looks along +z, which is why 18000 is added to the
// heading. The player stands at y -2000, so an eye at -2400 sits 400 above it. The roll comes from
// the sideways speed for some kinds, from the machine's own roll for another.
TEST_F(CameraTest, EyeSitsInThePlayersCockpitByMachineKind) {
  AddGround(200, 200);
  struct Case {
    const char* what;
    std::int32_t kind, type_id, eye_y, roll, tilt;
  } cases[] = {
      {"Type-12", 0, 0, -2400, 35920, 0},               // trunc(30 / 300 * -800) = -80
      {"JagdPanther", 90000, 0, -2400, 35920, 0},
      {"AH-64D", 90001, 0, -2300, 31000, -6000},        // trunc(30 / 12 * -2000)
      {"V19E1", 90003, 0, -2250, 35500, 0},             // minus its own roll
      {"placeholder object", 0, 7, -2000, 0, 0},
  };
  TestMachine* player = AddPlayer();
  for (const Case& c : cases) {
    player->kind = c.kind;
    player->type_id = c.type_id;
    // The player is shared by all the cases, so the tilt left by the one before has to be cleared.
    player->TiltValue = 0;
    camera().FollowPlayer();
    // The eye moves 300 forward along the facing: heading 9000 faces -x.
    EXPECT_NEAR(Eye().x, 700, 1) << c.what;
    EXPECT_EQ(Eye().y, c.eye_y) << c.what;
    EXPECT_NEAR(Eye().z, 5000, 1) << c.what;
    EXPECT_EQ(View().pitch, 0) << c.what;
    EXPECT_EQ(View().heading, 27200) << c.what;  // view yaw + heading + 18000
    EXPECT_EQ(View().roll, c.roll) << c.what;
    EXPECT_EQ(player->TiltValue, c.tilt) << c.what;
  }
}

TEST_F(CameraTest, ScreenFlashTiltsThePitch) {
  struct Case {
    std::uint8_t state;
    std::int32_t pitch;
  } cases[] = {{0, 35000}, {1, 35000}, {2, 34910}, {3, 34910}, {4, 35180}};
  TestMachine* player = AddPlayer();
  // The camera's pitch has the opposite sign, so 1000 appears as 35000. States 2 and 3 take 90 off
  // that and state 4 adds 180.
  player->Angles.pitch = 1000;
  for (const Case& c : cases) {
    root().Director.GameGui.ScreenFlash = c.state;
    camera().FollowPlayer();
    EXPECT_EQ(View().pitch, c.pitch) << int{c.state};
  }
}

TEST_F(CameraTest, EyeStaysAboveTheGroundOnlyWhenThereIsOne) {
  TestMachine* player = AddPlayer();
  player->Angles = CubAngles{};
  camera().FollowPlayer();
  EXPECT_EQ(Eye().y, -2400);  // no ground: no floor
  // This ground is higher than the eye at -2400, so the eye is lifted to 500 above it: -3000 - 500
  // = -3500.
  AddGround(200, 200, -3000);
  camera().FollowPlayer();
  EXPECT_EQ(Eye().y, -3500);
}

TEST_F(CameraTest, CommandVehicleEyeTrailsBehindTheView) {
  AddGround(200, 200, -1500);
  TestMachine* player = AddPlayer(90002);
  player->Angles = CubAngles{};
  player->TurretYaw = 0;
  // High enough that the floor of -1500 - 1000 = -2500 has no effect on the first check.
  player->Pose = At(1000, -5000, 5000);
  camera().FollowPlayer();
  // Looking along -z (heading 18000), 7000 behind is +z; no cockpit height.
  EXPECT_NEAR(Eye().x, 1000, 1);
  EXPECT_EQ(Eye().y, -5000);
  EXPECT_NEAR(Eye().z, 12000, 1);
  // The floor keeps 1000 under the trailing eye.
  player->Pose.y = -2000;
  camera().FollowPlayer();
  EXPECT_EQ(Eye().y, -2500);
}

TEST_F(CameraTest, RemoteUnitMustStayFifteenCellsInsideTheMap) {
  // The limit on each axis is half the map less 15 cells, at 3072 units a cell. For 90 cells that
  // is 30 x 3072 = 92160, which is still allowed; for 60 cells it is 46080. At 30 cells the limit
  // is 0, and at 20 it would be negative, where no limit applies.
  struct Case {
    std::uint32_t width, height;
    std::int32_t x, z;
    bool dropped;
  } cases[] = {
      {90, 90, 92160, 0, false},   {90, 90, 92161, 0, true},   {90, 90, -92161, 0, true},
      {90, 90, 0, -92160, false},  {90, 60, 0, 46081, true},   {20, 20, 1000000, -1000000, false},
      {30, 90, 1, 0, true},
  };
  TestMachine* player = AddPlayer();
  TestGround* ground = AddGround(1, 1);
  TestUnit* unit = AddUnit(42, CubPose{});
  for (const Case& c : cases) {
    ground->MapWidth = c.width;
    ground->MapHeight = c.height;
    unit->Pose = At(c.x, -1000, c.z);
    // A dropped view clears the id, sets the message and changes the zoom, so all three are
    // restored before each case.
    player->RemoteViewId = 42;
    player->ViewMessageFrames = 0;
    camera().SetZoom(1.0);
    camera().FollowPlayer();
    const std::string what = std::to_string(c.width) + " cells, " + std::to_string(c.x) + ", " +
                             std::to_string(c.z);
    EXPECT_EQ(player->RemoteViewId, c.dropped ? 0 : 42) << what;
    if (c.dropped) {
      EXPECT_STREQ(player->ViewMessage, "OUT OF RANGE") << what;
      EXPECT_EQ(player->ViewMessageFrames, 15) << what;
      EXPECT_DOUBLE_EQ(camera().GetZoomRaw(), 3.0) << what;
    } else {
      EXPECT_EQ(player->ViewMessageFrames, 0) << what;
    }
    // Either way the eye is on the unit this frame, 700 up and 300 along its facing (-z).
    EXPECT_EQ(Eye().x, c.x) << what;
    EXPECT_EQ(Eye().y, -1700) << what;
    EXPECT_EQ(Eye().z, c.z - 300) << what;
    // The view follows the unit's aim, with the pitch negated (-500 is 35500) and the heading
    // turned by 18000. The eye's shift above follows the body's heading of 0 instead.
    EXPECT_EQ(View().pitch, 35500) << what;
    EXPECT_EQ(View().heading, 27000) << what;
    EXPECT_EQ(View().roll, 0) << what;
  }
}

TEST_F(CameraTest, RemoteViewWithoutAGroundHasNoLimit) {
  TestMachine* player = AddPlayer();
  // Farther out than any map in the table above would allow.
  AddUnit(42, At(5000000, 0, 0));
  player->RemoteViewId = 42;
  camera().FollowPlayer();
  EXPECT_EQ(player->RemoteViewId, 42);
  EXPECT_EQ(Eye().x, 5000000);
  EXPECT_DOUBLE_EQ(camera().GetZoom(), 1.0);
}

TEST_F(CameraTest, LostRemoteUnitDropsTheViewInTheSameFrame) {
  AddGround(200, 200);
  TestMachine* player = AddPlayer();
  player->FlirOn = 1;
  // No object carries this id, so the lookup fails on the first frame.
  player->RemoteViewId = 77;
  std::strcpy(player->ViewMessage, "previous text");
  camera().FollowPlayer();
  EXPECT_EQ(player->RemoteViewId, 0);
  EXPECT_STREQ(player->ViewMessage, "DISCONNECTION");
  EXPECT_EQ(player->ViewMessageFrames, 15);
  // GetZoom would answer 1.0 while a remote view is on, so 3.0 also shows that the view has
  // already ended.
  EXPECT_DOUBLE_EQ(camera().GetZoom(), 3.0);
  EXPECT_TRUE(root().ObjectManager.IsFlirOn());
  // Back in the player's cockpit.
  EXPECT_NEAR(Eye().x, 700, 1);
  EXPECT_EQ(Eye().y, -2400);
}

TEST_F(CameraTest, LockedCameraStillDropsALostViewButStaysPut) {
  TestMachine* player = AddPlayer();
  player->RemoteViewId = 77;
  camera().SetPose(At(1, 2, 3), CubAngles{0, 100, 0});
  camera().LockFlag = 1;
  // The log records the calls of this frame, so the loop at the end can show that the drop makes
  // no sound while the camera is locked.
  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  const std::int32_t stamp = camera().FrameStamp;
  camera().FollowPlayer();
  EXPECT_EQ(player->RemoteViewId, 0);
  EXPECT_STREQ(player->ViewMessage, "DISCONNECTION");
  EXPECT_DOUBLE_EQ(camera().GetZoomRaw(), 3.0);
  EXPECT_EQ(Eye().x, 1);
  EXPECT_EQ(Eye().z, 3);
  EXPECT_EQ(View().heading, 100);
  // Unlike a camera that merely does not follow, a locked one does not count the frame.
  EXPECT_EQ(camera().FrameStamp, stamp);
  for (const auto& e : kit::test::CallLog()) EXPECT_FALSE(kit::test::IsSoundCall(e.name)) << e.name;
}

TEST_F(CameraTest, DamageAlertShakesTheRemoteView) {
  struct Case {
    std::int32_t frames, slot;
    int draws;
    std::int32_t pitch_shift, heading_shift;
  } cases[] = {
      // A table full of 100000 makes Random(n) = n: pitch + 5a, heading + 10a.
      {20, 0, 2, 25, 50},
      {40, 0, 2, 75, 150},  // a stops at 15
      {15, 0, 2, 0, 0},     // a = 0 still draws twice
      {14, 0, 0, 0, 0},
      {20, 1, 0, 0, 0},
  };
  TestMachine* player = AddPlayer();
  TestUnit* unit = AddUnit(42, At(0, -1000, 0));
  // With the half turn added this gives 35990, just short of a full circle, so that the shake
  // carries the heading over it: 35990 + 50 is stored as 36040 and read as 40.
  unit->aim = CubAngles{0, 17990, 0};
  for (std::int32_t& v : root().CommonCalc.RandomTable) v = 100000;
  for (const Case& c : cases) {
    player->RemoteViewId = 42;
    root().Director.GameGui.FlashPictureIndex = c.slot;
    root().Director.GameGui.FlashFrames = c.frames;
    // Starting from 0 makes the index after the frame equal to the number of draws.
    root().CommonCalc.RandomIndex = 0;
    camera().FollowPlayer();
    EXPECT_EQ(root().CommonCalc.RandomIndex, c.draws) << c.frames;
    // Stored unwrapped; the getters wrap.
    EXPECT_EQ(camera().Angles.pitch, c.pitch_shift) << c.frames;
    EXPECT_EQ(camera().Angles.heading, 35990 + c.heading_shift) << c.frames;
    EXPECT_EQ(View().heading, (35990 + c.heading_shift) % 36000) << c.frames;
  }
  // The player's own cockpit does not shake.
  player->RemoteViewId = 0;
  root().Director.GameGui.FlashFrames = 30;
  root().CommonCalc.RandomIndex = 0;
  camera().FollowPlayer();
  EXPECT_EQ(root().CommonCalc.RandomIndex, 0);
}

TEST_F(CameraTest, OwnCopiesMatchTheCommonCalculations) {
  // Equal negative legs give 45 degrees, which fixes the sign convention before the two versions
  // are compared.
  EXPECT_EQ(CubCamera_CL::CalcDirection(-1000, -1000), 4500);
  EXPECT_EQ(CubCamera_CL::CalcDirection(1000, -100), CubCommonCalc_CL::GetVectorAngle(1000, -100));
  CubAngles a, b;
  CubCamera_CL::CalcLookAngles(At(1, 2, 3), At(-400, -900, 700), &a);
  CubCommonCalc_CL::DirectionTo(At(1, 2, 3), At(-400, -900, 700), &b);
  EXPECT_EQ(a.pitch, b.pitch);
  EXPECT_EQ(a.heading, b.heading);

  // Both functions turn the vector in place, so each needs its own copy of the same start value.
  CubPose v = At(1000, 2000, 3000), w = v;
  CubAngles angles{1200, 34000, 700};
  CubCamera_CL::RotateVector(&v, 1200, 34000, 700);
  CubCommonCalc_CL::RotateVector(&w, &angles);
  EXPECT_EQ(v.x, w.x);
  EXPECT_EQ(v.y, w.y);
  EXPECT_EQ(v.z, w.z);
  // A negative angle is only reduced, never wrapped: -2000 turns like 34000, to within a unit.
  v = At(0, 0, -7000);
  w = v;
  // The remainder keeps its sign in C++, so -38000 becomes -2000. That is the same direction as
  // 34000, but it is computed from another number, hence the tolerance of one unit.
  CubCamera_CL::RotateVector(&v, 0, -38000, 0);
  angles = CubAngles{0, 34000, 0};
  CubCommonCalc_CL::RotateVector(&w, &angles);
  EXPECT_NEAR(v.x, w.x, 1);
  EXPECT_NEAR(v.z, w.z, 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
