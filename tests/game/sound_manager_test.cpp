/*
 * Drives the sound manager through its play, stop and reset calls, then reads the outcome back
 * from the kit: the state of each handle, or the logged argument lists. A test sets the level
 * fields first, since they scale the volumes it later checks. Sounds run on the virtual clock, so
 * a started effect stays playing across calls until LetSoundsEnd moves time past the end of the
 * file. This lets the tests tell a restart, a refused start and a loop apart.
 */
#include "Control/Sound/cub_sound_manager.h"

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using SoundManagerTest = SoundFixture;

// The expected value is the quotient with its fraction dropped: 100 / 10.4976 is 9.53 and gives 9.
struct ScaleCase {
  std::uint32_t volume;
  std::uint8_t level;
  std::uint8_t expected;
};

// Level 9 passes the volume through and each level below it divides once more by 1.8, so level 6
// divides by 1.8^3 = 5.832. A volume of 0 stays 0, and level 0 gives 0 whatever the volume.
TEST(SoundLevelScale, DividesBy1Point8PerStepBelowNine) {
  const ScaleCase cases[] = {
      {255, 9, 255}, {255, 6, 43},  // 255 / 5.832
      {255, 8, 141}, {100, 5, 9},   // 100 / 10.4976
      {1, 1, 1},                     // 1 / 1.8^8 is raised to 1
      {0, 4, 0},     {255, 0, 0}, {1, 0, 0},
  };
  for (const ScaleCase& c : cases)
    EXPECT_EQ(CubSoundManager_CL::ScaleVolume(c.volume, c.level), c.expected)
        << c.volume << " at level " << int{c.level};
}

// Three different levels meet the same full volume, so a level applied to the wrong kind of sound
// shows up as a wrong number.
TEST_F(SoundManagerTest, EachLevelScalesItsOwnKindOfSound) {
  CubSoundManager_CL& s = sound();
  s.SeLevel = 6;
  s.VoiceLevel = 8;
  s.MusicLevel = 9;
  s.PlaySe(20, 0, 255, -1);
  s.PlayVoice(30, 255);
  s.PlayMusic("./music/theme.ogg", 1);
  EXPECT_EQ(kit::test::SoundVolume(Se(20)), 43);
  EXPECT_EQ(kit::test::SoundVolume(Voice(30)), 141);
  // The second argument is the play type: 3 for a looped start, 1 for a single one.
  EXPECT_EQ(Calls("PlayMusic"), std::vector<std::string>{"./music/theme.ogg 3"});
  EXPECT_EQ(Calls("SetVolumeMusic"), std::vector<std::string>{"255"});
}

TEST_F(SoundManagerTest, LevelZeroSilencesEverythingAndNeverStartsTheMusic) {
  CubSoundManager_CL& s = sound();
  s.SeLevel = s.VoiceLevel = s.MusicLevel = 0;
  s.PlaySe(20, 0, 255, -1);
  s.PlayVoice(30, 255);
  s.PlayMusic("./music/theme.ogg", 0);
  s.SetMusicVolume(200);
  // Effects and voices are judged by their volume alone; for music the start itself must be absent
  // from the log.
  EXPECT_EQ(kit::test::SoundVolume(Se(20)), 0);
  EXPECT_EQ(kit::test::SoundVolume(Voice(30)), 0);
  EXPECT_TRUE(Calls("PlayMusic").empty());
  EXPECT_TRUE(Calls("SetVolumeMusic").empty());
}

TEST_F(SoundManagerTest, MusicPlaysOnceUnlessLoopedAndItsVolumeNeverDropsBelowOne) {
  CubSoundManager_CL& s = sound();
  s.MusicLevel = 6;
  s.PlayMusic("./music/a.ogg", 0);
  s.SetMusicVolume(200);
  s.SetMusicVolume(0);
  EXPECT_EQ(Calls("PlayMusic"), std::vector<std::string>{"./music/a.ogg 1"});
  // The start sets 255 / 5.832 = 43, then 200 gives 34. The request for 0 still sends 1, a floor
  // that ScaleVolume does not give for volume 0.
  EXPECT_EQ(Calls("SetVolumeMusic"), (std::vector<std::string>{"43", "34", "1"}));
}

TEST_F(SoundManagerTest, FaintRequestDoesNotCutOffALouderStart) {
  CubSoundManager_CL& s = sound();
  // At level 9 volumes arrive unscaled, so the limit between 10 and 11 can be checked exactly.
  s.SeLevel = 9;
  s.PlaySe(13, 0, 200, -1);
  ASSERT_EQ(Starts(Se(13)), 1);

  s.PlaySe(13, 0, 10, -1);
  EXPECT_EQ(Starts(Se(13)), 1);
  EXPECT_EQ(kit::test::SoundVolume(Se(13)), 200);

  s.PlaySe(13, 0, 11, -1);
  EXPECT_EQ(Starts(Se(13)), 2);
  EXPECT_EQ(kit::test::SoundVolume(Se(13)), 11);

  // Once the louder start has ended, a faint one plays.
  s.PlaySe(13, 0, 200, -1);
  LetSoundsEnd();
  s.PlaySe(13, 0, 5, -1);
  // The four starts are those at 200, 11, 200 and 5; the request at 10 was refused.
  EXPECT_EQ(Starts(Se(13)), 4);
}

struct ClampCase {
  std::int32_t pan, frequency;
  int expected_pan, expected_frequency;
};

// Pan is held to -10000..10000 and frequency to 100..100000, while -1 selects the file's own rate.
// The cases share one handle, so the -1 case also shows that the 100000 set just before it does
// not linger.
TEST_F(SoundManagerTest, PanAndFrequencyAreClamped) {
  const ClampCase cases[] = {
      {0, 50, 0, 100},
      {-20000, 200000, -10000, 100000},
      {20000, -1, 10000, kTestWavRate},
      {-3000, 44100, -3000, 44100},
  };
  for (const ClampCase& c : cases) {
    sound().PlaySe(22, c.pan, 255, c.frequency);
    EXPECT_EQ(kit::test::SoundPan(Se(22)), c.expected_pan) << c.pan;
    EXPECT_EQ(kit::test::SoundFrequency(Se(22)), c.expected_frequency) << c.frequency;
    sound().PlayHandle(Se(23), c.pan, 255, c.frequency);
    EXPECT_EQ(kit::test::SoundFrequency(Se(23)), c.expected_frequency) << c.frequency;
  }
}

TEST_F(SoundManagerTest, LoopStartsOnceAndFollowsTheRequestedValues) {
  CubSoundManager_CL& s = sound();
  s.SeLevel = 9;
  s.PlayLoopSe(47, 500, 100, 11025);
  s.PlayLoopSe(47, -700, 180, 16000);
  // The clock passes the length of the file, so a sound still playing afterwards must be looping.
  LetSoundsEnd();
  EXPECT_TRUE(Playing(Se(47)));
  EXPECT_EQ(Calls("PlaySoundMem"), std::vector<std::string>{std::to_string(Se(47)) + " 3 0"});
  EXPECT_EQ(kit::test::SoundPan(Se(47)), -700);
  EXPECT_EQ(kit::test::SoundVolume(Se(47)), 180);
  EXPECT_EQ(kit::test::SoundFrequency(Se(47)), 16000);
  EXPECT_EQ(s.LastVolumes[47], 180);
}

TEST_F(SoundManagerTest, StopAllButWindKeepsTheWindAndTheRadio) {
  CubSoundManager_CL& s = sound();
  s.SeLevel = 9;
  s.PlayLoopSe(1, 0, 255, -1);
  s.PlayLoopSe(49, 0, 255, -1);
  s.PlaySe(34, 0, 255, -1);
  s.PlayVoice(40, 255);
  s.QueueRadioMessage(5, 0, 0, 0);
  s.PlayMusic("./music/a.ogg", 1);
  // Clears the log so that the StopMusic check at the end covers just the two stop calls below;
  // neither may touch the music.
  kit::test::ClearCallLog();

  s.StopAllButWind();
  EXPECT_TRUE(Playing(Se(1)));
  EXPECT_FALSE(Playing(Se(49)));
  EXPECT_FALSE(Playing(Se(34)));
  EXPECT_TRUE(Playing(Voice(40)));
  EXPECT_NE(s.RadioHead, nullptr);
  EXPECT_EQ(s.LastVolumes[49], 0);
  EXPECT_EQ(s.LastVolumes[1], 255);

  s.StopAll();
  EXPECT_FALSE(Playing(Se(1)));
  EXPECT_FALSE(Playing(Voice(40)));
  EXPECT_EQ(s.RadioHead, nullptr);
  EXPECT_TRUE(Calls("StopMusic").empty());
}

// Reset ends the voice and clears the radio hold and the tick, but leaves a looping effect and the
// master value alone. Init on the same manager stops the effect too and puts the master back to
// 100.
TEST_F(SoundManagerTest, ResetKeepsEffectsAndMasterWhereInitClearsThem) {
  CubSoundManager_CL& s = sound();
  s.PlayLoopSe(2, 0, 255, -1);
  s.PlayVoice(40, 255);
  s.SeMaster = 40;
  s.RadioHold = 90;
  s.UpdateFrame();

  s.Reset();
  EXPECT_TRUE(Playing(Se(2)));
  EXPECT_FALSE(Playing(Voice(40)));
  EXPECT_EQ(s.SeMaster, 40);
  EXPECT_EQ(s.RadioHold, 0);
  EXPECT_EQ(s.Tick, 0u);

  s.Init(&root());
  EXPECT_FALSE(Playing(Se(2)));
  EXPECT_EQ(s.SeMaster, 100);
}

// The draws are part of the replay format: index first, then 256 numbers.
TEST_F(SoundManagerTest, RedrawRandomDrawsTheIndexThenTheNumbers) {
  SRand(1234);
  std::vector<int> expected;
  expected.push_back(GetRand(255));
  for (int i = 0; i < CubSoundManager_CL::kRandomCount; ++i) expected.push_back(GetRand(100000));
  // One draw past the block, compared at the end, exposes a redraw that takes too many or too few
  // numbers.
  const int next = GetRand(1000);

  // Seeding again restarts the same sequence, so nothing else may draw between here and the
  // redraw.
  SRand(1234);
  sound().RedrawRandom();
  EXPECT_EQ(sound().RandomIndex, expected[0]);
  for (int i = 0; i < CubSoundManager_CL::kRandomCount; ++i)
    ASSERT_EQ(sound().RandomNumbers[i], expected[static_cast<size_t>(i) + 1]) << i;
  EXPECT_EQ(GetRand(1000), next);
}

TEST_F(SoundManagerTest, MissingFilesLeaveFailedHandlesThatPlayNothing) {
  // The base fixture's folder had no sounds when the first root was built.
  std::remove(kCubSoundEffectFiles[10]);
  // The fixture's own manager already holds a handle for this file, so a second one is set up
  // after the removal.
  CubSoundManager_CL bare;
  bare.Init(&root());
  EXPECT_EQ(bare.SoundHandles[10], -1);
  bare.PlaySe(10, 0, 255, -1);
  bare.PlayLoopSe(10, 0, 255, -1);
  EXPECT_FALSE(bare.IsSePlaying(10));
  // One failed load must not keep the next file from loading.
  EXPECT_NE(bare.SoundHandles[11], -1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
