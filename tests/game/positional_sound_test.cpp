#include <string>
#include <vector>

#include "Control/Sound/cub_sound_manager.h"
#include "kit/kit_test.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kGun = 28;

class PositionalSoundTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // The listener at the origin, looking along +z; no player, so the camera
    // is also the listening point of the direction cones.
    root().Camera.Init(&root(), CubPose{}, CubAngles{});
    sound().SeLevel = 9;
    sound().RealSe = 0;  // the settings' default is on
  }

  // A one-shot of the gun straight ahead at distance z.
  static CubSoundRequest Ahead(std::int32_t z) {
    CubSoundRequest r;
    r.sound = kGun;
    r.source = At(0, 0, z);
    r.source.screenX = 320;
    r.coneHalfAngle = 36000;
    r.audibleDistance = 200000;
    r.volume = 255;
    r.frequency = -1;
    return r;
  }

  // Frames run after the request before the sound starts; -1 if it never does.
  int FramesUntilStarted(int handle, int limit = 40) {
    for (int frame = 0; frame <= limit; ++frame) {
      if (Starts(handle) > 0) return frame;
      sound().UpdateFrame();
    }
    return -1;
  }
};

struct DelayCase {
  double zoom;
  std::uint8_t real;
  std::uint32_t force;
  std::int32_t distance;
  int frames;  // frames after the request's own; -1: played by the request itself
};

TEST_F(PositionalSoundTest, SoundTravels2240UnitsAFrameUnlessHeardAtOnce) {
  const DelayCase cases[] = {
      {1.0, 0, 0, 5000, -1},
      {1.01, 0, 0, 5000, 3},  // 5000 / 2240 rounded up
      {1.0, 1, 0, 5000, 3},
      {1.0, 0, 1, 5000, 3},
      {1.0, 1, 0, 4480, 2},
      {1.0, 1, 0, 0, 0},  // at the listener: heard in the request's own frame
  };
  for (const DelayCase& c : cases) {
    sound().StopAll();
    kit::test::ClearCallLog();
    root().Camera.Zoom = c.zoom;
    sound().RealSe = c.real;
    CubSoundRequest r = Ahead(c.distance);
    r.force = c.force;
    sound().PlaySeAt(r);
    if (c.frames < 0) {
      EXPECT_EQ(Starts(Se(kGun)), 1) << c.zoom;
      EXPECT_EQ(sound().UsedSlots, 0u);
      continue;
    }
    EXPECT_EQ(Starts(Se(kGun)), 0);
    sound().UpdateFrame();  // the frame of the request
    EXPECT_EQ(FramesUntilStarted(Se(kGun)), c.frames)
        << "zoom " << c.zoom << " real " << int{c.real} << " force " << c.force;
    EXPECT_EQ(sound().UsedSlots, 0u);
  }
}

struct PanCase {
  std::int32_t screen_x;
  int pan;
};

TEST_F(PositionalSoundTest, ImmediateSoundIsPannedByItsScreenPosition) {
  const PanCase cases[] = {{0, -1600}, {320, 0}, {2320, 10000}, {9999, 10000}, {-5000, -10000}};
  for (const PanCase& c : cases) {
    CubSoundRequest r = Ahead(1000);
    r.source.screenX = c.screen_x;
    sound().PlaySeAt(r);
    EXPECT_EQ(kit::test::SoundPan(Se(kGun)), c.pan) << c.screen_x;
  }
}

TEST_F(PositionalSoundTest, DelayedSoundIsPannedByItsBearingMirroredFromBehind) {
  sound().RealSe = 1;
  struct {
    CubPose at;
    int pan;
  } const cases[] = {
      {At(0, 0, 3000), 0},
      {At(3000, 0, 0), 5000},    // right
      {At(-3000, 0, 0), -5000},  // left
      {At(3000, 0, 3000), 2500},
      {At(3000, 0, -3000), 2500},  // behind right sounds like ahead right
  };
  for (const auto& c : cases) {
    CubSoundRequest r = Ahead(0);
    r.source = c.at;
    sound().PlaySeAt(r);
    for (int i = 0; i < 4; ++i) sound().UpdateFrame();
    EXPECT_EQ(kit::test::SoundPan(Se(kGun)), c.pan) << c.at.x << "," << c.at.z;
  }
}

TEST_F(PositionalSoundTest, DelayedSoundIsPannedAgainstTheListenersHeading) {
  // The camera turned to heading 9000 looks along +x; its right is -z (the
  // bearing 18000), its left +z (0), behind it -x (27000). The bearing less
  // the heading, a side at 9000, gives pan 5000 per 9000; from behind the
  // mirror image in front counts: dead behind 0, behind right 13500 -> 4500.
  root().Camera.Init(&root(), CubPose{}, CubAngles{0, 9000, 0});
  sound().RealSe = 1;
  struct {
    const char* what;
    CubPose at;
    int pan;
  } const cases[] = {
      {"ahead", At(3000, 0, 0), 0},
      {"right", At(0, 0, -3000), 5000},
      {"left", At(0, 0, 3000), -5000},
      {"ahead left", At(3000, 0, 3000), -2500},
      {"behind", At(-3000, 0, 0), 0},
      {"behind right", At(-3000, 0, -3000), 2500},
      {"behind left", At(-3000, 0, 3000), -2500},
  };
  for (const auto& c : cases) {
    CubSoundRequest r = Ahead(0);
    r.source = c.at;
    sound().PlaySeAt(r);
    for (int i = 0; i < 4; ++i) sound().UpdateFrame();
    EXPECT_EQ(kit::test::SoundPan(Se(kGun)), c.pan) << c.what;
  }
}

TEST_F(PositionalSoundTest, DistanceFadesTheVolumeAndTheRangeCutsItOff) {
  // Half the range away: (50 x 50 / 10000 x 255) = 63.
  sound().PlaySeAt([] {
    CubSoundRequest r = Ahead(5000);
    r.audibleDistance = 10000;
    return r;
  }());
  EXPECT_EQ(kit::test::SoundVolume(Se(kGun)), 63);

  kit::test::ClearCallLog();
  CubSoundRequest far = Ahead(20000);
  far.audibleDistance = 10000;
  sound().PlaySeAt(far);
  EXPECT_EQ(Starts(Se(kGun)), 0);

  // The big explosion is never cut off; beyond its range it is still heard, faintly.
  far.sound = 37;
  sound().PlaySeAt(far);
  EXPECT_EQ(Starts(Se(37)), 1);
  EXPECT_EQ(kit::test::SoundVolume(Se(37)), 1);
}

TEST_F(PositionalSoundTest, FarExplosionArrivesAsItsEcho) {
  sound().RealSe = 1;
  CubSoundRequest r = Ahead(70000);
  r.sound = 37;
  r.audibleDistance = 10000;
  sound().PlaySeAt(r);
  for (int i = 0; i < 40; ++i) sound().UpdateFrame();
  EXPECT_EQ(Starts(Se(37)), 0);
  EXPECT_EQ(Starts(Se(79)), 1);
  EXPECT_EQ(kit::test::SoundVolume(Se(79)), 255);
  EXPECT_EQ(kit::test::SoundPan(Se(79)), 0);
}

TEST_F(PositionalSoundTest, FullTableDropsAFartherRequestAndReplacesTheFarthestForANearer) {
  CubSoundManager_CL& s = sound();
  s.RealSe = 1;
  for (int i = 0; i < CubSoundManager_CL::kSlotCount; ++i) {
    CubSoundRequest r = Ahead(10000 + i);
    r.sender = i + 1;
    s.PlaySeAt(r);
  }
  ASSERT_EQ(s.UsedSlots, 2000u);

  CubSoundRequest farther = Ahead(30000);
  farther.sender = 9999;
  s.PlaySeAt(farther);
  EXPECT_EQ(s.UsedSlots, 2000u);
  for (const CubSoundSlot& slot : s.Slots) ASSERT_NE(slot.sender, 9999);

  CubSoundRequest nearer = Ahead(500);
  nearer.sender = 8888;
  s.PlaySeAt(nearer);
  EXPECT_EQ(s.UsedSlots, 2000u);
  EXPECT_EQ(s.Slots[1999].sender, 8888);
  EXPECT_EQ(s.Slots[1999].z, 500);
  EXPECT_EQ(s.SlotCursor, 1999u);
}

struct DopplerCase {
  std::int32_t velocity_z;
  std::int32_t frequency;
  std::int32_t expected;
};

TEST_F(PositionalSoundTest, LoopRequestsGetADopplerShiftAtRequestTime) {
  const DopplerCase cases[] = {
      {-2240, -1, 2666},  // 2240 nearer: 8000 / 3
      {-5000, -1, 2666},
      {3000, -1, 24000},  // farther: 8000 x 3
      {-1120, 10000, 5000},
      {0, 10000, 10000},
  };
  sound().RealSe = 1;
  for (const DopplerCase& c : cases) {
    CubSoundRequest r = Ahead(10000);
    r.mode = 1;
    r.velocity.z = c.velocity_z;
    r.frequency = c.frequency;
    sound().PlaySeAt(r);
    EXPECT_EQ(sound().Slots[sound().SlotCursor].frequency, c.expected) << c.velocity_z;
    r.noDoppler = 1;
    sound().PlaySeAt(r);
    EXPECT_EQ(sound().Slots[sound().SlotCursor].frequency, c.frequency) << "no Doppler";
  }
}

struct ConeCase {
  std::uint32_t mode;
  std::int32_t source_heading;  // the listener sits at bearing 0 from the source's view
  bool slot_taken;
  std::uint8_t slot_mode;
  std::uint16_t slot_volume;
};

TEST_F(PositionalSoundTest, DirectionConeFadesOverThirtyDegreesThenDropsOrStops) {
  sound().RealSe = 1;
  const ConeCase cases[] = {
      {0, 4000, true, 0, 200},   // inside the 45-degree half-angle
      {0, 6000, true, 0, 100},   // 15 of the 30 fading degrees
      {0, 9000, false, 0, 0},    // beyond: a one-shot is dropped
      {1, 9000, true, 2, 200},   // a loop becomes a stop
      {2, 9000, true, 2, 200},   // a stop stays a stop
      {1, 31500, true, 1, 200},  // -45 degrees is inside too
  };
  for (const ConeCase& c : cases) {
    sound().StopAll();
    CubSoundRequest r = Ahead(10000);
    r.mode = c.mode;
    r.volume = 200;
    r.coneHalfAngle = 4500;
    r.angles.heading = c.source_heading;
    sound().PlaySeAt(r);
    ASSERT_EQ(sound().UsedSlots, c.slot_taken ? 1u : 0u) << c.source_heading;
    if (!c.slot_taken) continue;
    const CubSoundSlot& slot = sound().Slots[sound().SlotCursor];
    EXPECT_EQ(slot.mode, c.slot_mode) << c.source_heading;
    EXPECT_EQ(slot.volume, c.slot_volume) << c.source_heading;
  }
}

TEST_F(PositionalSoundTest, PendingFinalStopRefusesLaterRequestsOfItsSender) {
  CubSoundManager_CL& s = sound();
  s.RealSe = 1;
  CubSoundRequest r = Ahead(20000);
  r.sender = 7;
  r.mode = 3;
  s.PlaySeAt(r);
  r.mode = 1;
  s.PlaySeAt(r);
  r.mode = 0;
  s.PlaySeAt(r);
  EXPECT_EQ(s.UsedSlots, 1u);
  r.sender = 8;  // another sender is not refused
  s.PlaySeAt(r);
  EXPECT_EQ(s.UsedSlots, 2u);
}

TEST_F(PositionalSoundTest, StopCancelsTheSendersPendingLoopAndStopsItsPlayingOne) {
  CubSoundManager_CL& s = sound();
  s.RealSe = 1;
  CubSoundRequest r = Ahead(2000);
  r.sound = 49;
  r.sender = 0;
  r.mode = 1;
  r.noDoppler = 1;
  s.PlaySeAt(r);
  s.UpdateFrame();
  s.UpdateFrame();
  ASSERT_TRUE(s.IsSePlaying(49));

  s.PlaySeAt(r);  // a loop start in flight...
  r.mode = 2;
  s.PlaySeAt(r);  // ...that the stop, in the same band of distance, cancels
  EXPECT_EQ(s.UsedSlots, 1u);
  s.UpdateFrame();
  s.UpdateFrame();
  EXPECT_FALSE(s.IsSePlaying(49));
  EXPECT_EQ(s.UsedSlots, 0u);
}

TEST_F(PositionalSoundTest, LoopDiesWhenNotRefreshedOrWhenItsSenderIsGone) {
  CubSoundManager_CL& s = sound();
  s.RealSe = 1;
  auto loop = [&](std::int32_t sender) {
    CubSoundRequest r = Ahead(1000);
    r.sound = 50;
    r.mode = 1;
    r.sender = sender;
    s.PlaySeAt(r);
  };

  // Refreshed every frame it lives through several watches of sound 50.
  for (int i = 0; i < 300; ++i) {
    loop(0);
    s.UpdateFrame();
  }
  EXPECT_TRUE(s.IsSePlaying(50));
  // Left alone it dies at the next watch of its id, within 113 frames.
  for (int i = 0; i < 113; ++i) s.UpdateFrame();
  EXPECT_FALSE(s.IsSePlaying(50));

  // A sender that no object carries any more: stopped, and its requests dropped.
  loop(4242);
  s.UpdateFrame();
  s.UpdateFrame();
  ASSERT_TRUE(s.IsSePlaying(50));
  CubSoundRequest pending = Ahead(400000);  // still travelling when the watch comes
  pending.audibleDistance = 500000;
  pending.sender = 4242;
  s.PlaySeAt(pending);
  ASSERT_EQ(s.UsedSlots, 1u);
  for (int i = 0; i < 113; ++i) s.UpdateFrame();
  EXPECT_FALSE(s.IsSePlaying(50));
  EXPECT_EQ(s.UsedSlots, 0u);
}

TEST_F(PositionalSoundTest, LouderLoopOfAnotherSenderKeepsTheChannel) {
  CubSoundManager_CL& s = sound();
  s.RealSe = 1;
  auto loop = [&](std::int32_t sender, std::uint32_t volume) {
    CubSoundRequest r = Ahead(1000);
    r.sound = 50;
    r.mode = 1;
    r.sender = sender;
    r.volume = volume;
    r.noDoppler = 1;
    s.PlaySeAt(r);
    s.UpdateFrame();
    s.UpdateFrame();
  };
  loop(0, 255);
  const int loud = kit::test::SoundVolume(Se(50));
  loop(5, 100);
  EXPECT_EQ(kit::test::SoundVolume(Se(50)), loud);
  EXPECT_EQ(s.LoopOwners[50], 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
