// The briefing scene: where it leads, the narration and its voice, the map
// page's clock and camera, the text scroll and going back to the select.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Control/Scene/cub_briefing.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Object/Concreate/briefing/cub_briefing_arrow.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;

// A plain 24-bit BMP of the given size.
std::string Bmp(int width, int height) {
  const int row = (width * 3 + 3) & ~3;
  const int size = 54 + row * height;
  std::string b(static_cast<std::size_t>(size), '\0');
  const auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      b[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * height));
  return b;
}

CubWaypoint Waypoint(std::int32_t x, std::int32_t z, std::uint32_t time, std::uint8_t kind = 0) {
  CubWaypoint w;
  w.x = x;
  w.z = z;
  w.timeout = time;
  w.kind = kind;
  return w;
}

class BriefingTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // Each mission's briefing and the scenes it may lead to.
    for (const char* name : {"Senario02001.sen", "Senario02003.sen", "Senario02011.sen",
                             "Senario00003.sen", "Senario00011.sen", "Senario03000.sen",
                             "Senario10011.sen"})
      dir_->WriteFile(std::string("senario/") + name, "");
  }
  CubBriefing_CL& briefing() { return root().Director.Briefing; }
  CubGameDirector_CL& director() { return root().Director; }

  void Enter(int mission, int kind = 0) {
    director().MissionNumber = static_cast<std::uint8_t>(mission);
    director().MachineKind = static_cast<std::uint8_t>(kind);
    director().SetState(CubSceneState::Briefing);
  }
  // One frame as the director runs it, the frame counter moving on.
  void Frame() {
    ++root().FrameCounter;
    briefing().Update();
  }
  CubBriefingArrow_CL* Arrow(std::int32_t type) {
    return dynamic_cast<CubBriefingArrow_CL*>(
        root().ObjectFactory.CreateObject(type, At(0, 0, 0), CubAngles{}, 0));
  }
};

TEST_F(BriefingTest, TheEndOfTheFadeLeadsToTheCockpitOrTheMission) {
  struct Case {
    int mission, kind;
    std::uint8_t boot;
    std::int32_t state;
  };
  const Case cases[] = {
      {11, 0, 1, CubSceneState::Boot},     // the Type-12 with the start-up on
      {11, 1, 1, CubSceneState::Mission},  // the JagdPanther
      {11, 0, 0, CubSceneState::Mission},  // the start-up off
      {3, 0, 1, CubSceneState::Mission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission * 100 + c.kind * 10 + c.boot);
    Enter(c.mission == 11 ? 11 : 3, c.kind);
    root().BootOn = c.boot;
    briefing().OnKeysReleased(Bits::Decide);  // to the map page
    briefing().OnKeysReleased(Bits::Decide);  // the fade-out
    ASSERT_EQ(briefing().FadeOut, 7);
    for (int i = 0; i < 6; ++i) {
      Frame();
      ASSERT_EQ(director().GetState(), CubSceneState::Briefing);
    }
    Frame();
    EXPECT_EQ(director().GetState(), c.state);
  }
}

TEST_F(BriefingTest, VoiceStartsAsTheNarrationComesInWhateverThePhase) {
  dir_->WriteFile("Res/sound/voice/na401.wav", SilentWav(2000, kTestWavRate));
  // The picture starts 30 below and rises 2 on a frame counter of 3n + 2, 1
  // on the others: 4 every three updates, 28 after 21. Counter 31 + phase
  // before the first update: phase 0 counts 32, 33, 34, ..., so update 22
  // (counter 53) adds 2 and reaches 30; phase 1 (33, ...) adds 1 at update
  // 22 (54) and 1 at 23 (55); phase 2 (34, ...) adds 1 at 22 (55), 2 at 23.
  struct Case {
    int phase, update;
  } const cases[] = {{0, 22}, {1, 23}, {2, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Enter(1);
    ASSERT_NE(briefing().NarrationVoice, -1);
    root().FrameCounter = 31 + c.phase;
    kit::test::ClearCallLog();
    int started_on = 0;
    for (int update = 1; update <= 40 && started_on == 0; ++update) {
      Frame();
      if (Starts(briefing().NarrationVoice) > 0) started_on = update;
    }
    EXPECT_EQ(started_on, c.update);
    // Only once, however long the picture keeps rising.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Starts(briefing().NarrationVoice), 1);
  }
}

TEST_F(BriefingTest, MusicStepsAsideForTheNarratorAndComesBack) {
  Enter(1);
  root().SoundManager.MusicLevel = 9;  // volumes as asked
  PlayMusic("./music/briefing.ogg", DX_PLAYTYPE_LOOP);
  std::vector<int> volume(110, -1);
  for (int update = 1; update < 110; ++update) {
    Frame();
    volume[static_cast<std::size_t>(update)] = kit::test::MusicVolume();
  }
  // Down over frames 31-60; back up once the voice (none here) is over.
  EXPECT_EQ(volume[32], 251);
  EXPECT_EQ(volume[61], 135);
  EXPECT_EQ(volume[76], 135);
  EXPECT_EQ(volume[77], 139);
  EXPECT_EQ(volume[104], 247);
  EXPECT_EQ(volume[105], 255);
  EXPECT_EQ(briefing().MusicState, 1);

  // The voice volume law.
  struct Case {
    int v;
    std::uint8_t level;
    int volume;
  };
  for (const Case& c : {Case{255, 9, 255}, Case{255, 8, 141}, Case{255, 0, 0}, Case{1, 1, 0},
                        Case{0, 5, 1}, Case{119, 7, 36}}) {
    SCOPED_TRACE(c.v * 100 + c.level);
    EXPECT_EQ(CubBriefing_CL::VoiceVolume(c.v, c.level), c.volume);
  }
}

TEST_F(BriefingTest, ClockRunsWithHeldKeysAndStopsAtTheOwnRoutesEnd) {
  Enter(1);
  CubBriefingArrow_CL* own = Arrow(37000);
  own->AppendWaypoint(Waypoint(0, 1000, 2000));
  own->AppendWaypoint(Waypoint(0, 2000, 5000));  // ends before 5135: capped at 5150
  briefing().OnKeysReleased(Bits::Decide);
  ASSERT_EQ(briefing().MapPage, 1);
  ASSERT_EQ(briefing().MapTime, 0u);
  briefing().OnKeysPressed(Bits::SteerPointNext);
  std::uint32_t last = 0;
  for (int i = 0; i < 10; ++i) {
    briefing().OnKeysHeld(Bits::SteerPointNext);
    Frame();
    EXPECT_EQ(briefing().MapTime - last, 90u);
    last = briefing().MapTime;
  }
  for (int i = 0; i < 80; ++i) {
    briefing().OnKeysHeld(Bits::SteerPointNext);
    Frame();
  }
  EXPECT_EQ(briefing().MapTime, 5160u);
  // Back down, never under 0.
  briefing().MapTime = 150;
  briefing().OnKeysHeld(Bits::SteerPointPrevious);
  EXPECT_EQ(briefing().MapTime, 50u);
  briefing().OnKeysHeld(Bits::SlideLeft);
  EXPECT_EQ(briefing().MapTime, 0u);

  // Friendly and enemy routes set no end.
  own->Remove();
  Enter(3);
  Arrow(37001)->AppendWaypoint(Waypoint(0, 1000, 100));
  briefing().OnKeysReleased(Bits::Decide);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(briefing().MapTime, 6000u);
}

TEST_F(BriefingTest, CameraZoomsInThenRisesWithTheClockOverTheOwnRoute) {
  Enter(1);
  CubBriefingArrow_CL* own = Arrow(37000);
  own->AppendWaypoint(Waypoint(1000, 0, 100));
  own->AppendWaypoint(Waypoint(1000, 5000, 400));
  own->Head = At(700, 0, 900);
  briefing().OnKeysReleased(Bits::Decide);
  Frame();
  CubPose eye;
  CubAngles angles;
  root().Camera.GetPose(&eye, &angles);
  EXPECT_EQ(briefing().ZoomIn, 14);
  EXPECT_EQ(eye.x, 700);
  EXPECT_EQ(eye.z, 900);
  EXPECT_EQ(eye.y, -19 * 40000);
  for (int i = 0; i < 14; ++i) Frame();
  root().Camera.GetPose(&eye, &angles);
  EXPECT_EQ(eye.y, -191000 - 60 * 140);
  EXPECT_EQ(angles.heading, 0);
  // Following the heading turns at most ten degrees a frame.
  own->Bearing = 27000;
  briefing().OnKeysReleased(Bits::FlirToggle);
  EXPECT_EQ(briefing().FollowHeading, 1);
  Frame();
  root().Camera.GetPose(&eye, &angles);
  EXPECT_EQ(angles.heading, 1000);
  for (int i = 0; i < 40; ++i) Frame();
  root().Camera.GetPose(&eye, &angles);
  EXPECT_EQ(angles.heading, 18000);
  // Rising with the clock up to a ceiling.
  briefing().MapTime = 9000;
  Frame();
  root().Camera.GetPose(&eye, &angles);
  EXPECT_EQ(eye.y, -500000);
}

TEST_F(BriefingTest, ExplanationScrollsWithinItsPicture) {
  dir_->WriteFile("Res/gui/briefing_exp_text_m01.bmp", Bmp(8, 300));
  Enter(1);
  EXPECT_EQ(briefing().TextScrollLimit, 190);
  briefing().OnKeysReleased(Bits::Decide);
  director().WheelNotches = -20;
  briefing().OnKeysHeld(Bits::WheelZoomOut);
  EXPECT_EQ(briefing().TextScroll, 190);
  director().WheelNotches = 0;
  briefing().OnKeysHeld(Bits::Forward);
  EXPECT_EQ(briefing().TextScroll, 185);
  for (int i = 0; i < 50; ++i) briefing().OnKeysHeld(Bits::Forward);
  EXPECT_EQ(briefing().TextScroll, 0);

  // No picture, or one lower than the window: nothing to scroll.
  struct Case {
    int height;
    std::int32_t limit;
  };
  for (const Case& c : {Case{0, 0}, Case{109, 0}, Case{110, 0}, Case{111, 1}}) {
    SCOPED_TRACE(c.height);
    std::filesystem::remove("Res/gui/briefing_exp_text_m03.bmp");
    if (c.height) dir_->WriteFile("Res/gui/briefing_exp_text_m03.bmp", Bmp(8, c.height));
    Enter(3);
    EXPECT_EQ(briefing().TextScrollLimit, c.limit);
  }
}

TEST_F(BriefingTest, CancelGoesBackToTheSelectOnTheBriefedMission) {
  Enter(3);
  briefing().OnKeysReleased(Bits::Decide);
  kit::test::ClearCallLog();
  briefing().OnKeysReleased(Bits::Cancel);
  EXPECT_EQ(director().GetState(), CubSceneState::MissionSelect);
  EXPECT_EQ(director().MissionNumber, 3);
  EXPECT_EQ(Starts(Se(26)), 1);
}

TEST_F(BriefingTest, MissingPicturesAndVoiceDrawAndPlayNothing) {
  Enter(11);
  for (std::int32_t handle :
       {briefing().MapPicture, briefing().MapFadePicture, briefing().MissionWindow,
        briefing().ExplanationText, briefing().NarrationPicture, briefing().NarrationVoice})
    EXPECT_EQ(handle, -1);
  EXPECT_EQ(briefing().TextScrollLimit, 0);
  kit::test::ClearCallLog();
  for (int i = 0; i < 40; ++i) {
    Frame();
    briefing().Draw();
  }
  briefing().OnKeysReleased(Bits::Decide);
  for (int i = 0; i < 5; ++i) {
    Frame();
    briefing().DrawRouteArrows();
    briefing().Draw();
  }
  // The page's sound is the one sound that plays.
  EXPECT_EQ(Starts(Se(10)), 1);
  for (const std::string& args : Calls("PlaySoundMem"))
    if (args.rfind("-1 ", 0) != 0) {
      EXPECT_EQ(args.rfind(std::to_string(Se(10)) + " ", 0), 0u) << args;
    }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
