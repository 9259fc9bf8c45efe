#include "Control/cub_game_director.h"

#include <cstdint>
#include <random>

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;
using DirectorTest = GameFixture;

TEST_F(DirectorTest, SetStateIgnoresTheRestOfTheFrameAndDrawsFromTheThirdUpdate) {
  CubGameDirector_CL& d = root().Director;
  d.SetState(CubSceneState::Special);
  // Input later in the same frame is ignored: the special page would leave on cancel.
  d.OnKeysReleased(Bits::Cancel | Bits::Injected);
  EXPECT_EQ(d.GetState(), CubSceneState::Special);

  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  d.Draw();  // the frame of the change draws nothing
  EXPECT_TRUE(kit::test::CallLog().empty());
  std::vector<bool> drawn;
  for (int update = 1; update <= 3; ++update) {
    d.Update();
    kit::test::ClearCallLog();
    d.Draw();
    drawn.push_back(!kit::test::CallLog().empty());
  }
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, true}));

  d.OnKeysReleased(Bits::Cancel | Bits::Injected);
  EXPECT_EQ(d.GetState(), CubSceneState::Title);
}

TEST_F(DirectorTest, MissionScenarioNumberFollowsTheMachineKind) {
  for (const char* n : {"00005", "12007", "10000", "14014", "11009"})
    dir_->WriteFile(std::string("senario/Senario") + n + ".sen", "");
  CubGameDirector_CL& d = root().Director;
  const struct {
    int kind, mission, scenario;
  } cases[] = {{0, 5, 5}, {3, 7, 12007}, {1, 0, 10000}, {5, 14, 14014}};
  for (const auto& c : cases) {
    d.MachineKind = static_cast<std::uint8_t>(c.kind);
    d.MissionNumber = static_cast<std::uint8_t>(c.mission);
    d.SetState(CubSceneState::Mission);
    EXPECT_EQ(d.Executant.Number, c.scenario) << c.kind << "/" << c.mission;
    EXPECT_EQ(root().FrameCounter, 31);
  }
  // Skill by mission, and control flag C preset for machine kinds 1-3.
  EXPECT_EQ(d.SkillLevel, 1);
  d.MachineKind = 2;
  d.MissionNumber = 9;
  d.SetState(CubSceneState::Mission);
  EXPECT_EQ(d.SkillLevel, 6);
  EXPECT_EQ(d.MedalStats[4], 1);
}

TEST_F(DirectorTest, EnteringTheMissionTwiceRepeatsTheRandomDraws) {
  CubGameDirector_CL& d = root().Director;
  d.SetState(CubSceneState::Mission);
  std::vector<int> first(root().SoundManager.RandomNumbers,
                         root().SoundManager.RandomNumbers + CubSoundManager_CL::kRandomCount);
  int next_draw = GetRand(1000000);
  d.SetState(CubSceneState::Mission);
  std::vector<int> second(root().SoundManager.RandomNumbers,
                          root().SoundManager.RandomNumbers + CubSoundManager_CL::kRandomCount);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GetRand(1000000), next_draw);
}

// The draws of the mission's entry from a fixed seed, in their order: one
// discarded; the sound manager's index and 256 numbers; the common table's
// index and 512 numbers; one discarded; the jitter of the preloaded 3-D
// bullets and the big blast's look among the
// preloaded effects; the first scenario step (an empty scenario draws
// nothing); one discarded. Swapping or dropping any of them moves the
// numbers below.
TEST_F(DirectorTest, TheMissionEntryDrawsInItsOrderFromTheReplaySeed) {
  constexpr std::uint32_t kSeed = 20260101;
  root().Replay.StartTime = kSeed;
  root().ReplayPlayback = 1;  // a playback seeds with the replay's start time
  root().Director.SetState(CubSceneState::Mission);
  const CubSoundManager_CL& sound = root().SoundManager;
  const CubCommonCalc_CL& calc = root().CommonCalc;
  const std::int32_t next = GetRand(1000000);

  // The kit's generator drawn in that order by hand.
  std::mt19937 model(kSeed);
  auto draw = [&](std::uint32_t max) { return static_cast<std::int32_t>(model() % (max + 1)); };
  draw(10000);
  EXPECT_EQ(sound.RandomIndex, draw(255));
  for (int i = 0; i < CubSoundManager_CL::kRandomCount; ++i)
    ASSERT_EQ(sound.RandomNumbers[i], draw(100000)) << "sound number " << i;
  // The preloaded effects take 40 numbers of the common table between them
  // as they start (their first looks, sizes and drifts).
  constexpr std::int32_t kPreloadTableDraws = 40;
  EXPECT_EQ(calc.RandomIndex, (draw(511) + kPreloadTableDraws) % CubCommonCalc_CL::kRandomTableSize);
  for (int i = 0; i < CubCommonCalc_CL::kRandomTableSize; ++i)
    ASSERT_EQ(calc.RandomTable[i], draw(100000)) << "common number " << i;
  draw(10000);
  // The three preloaded 3-D bullets start with their jitter, pitch then heading.
  for (int i = 0; i < 6; ++i) draw(60);
  draw(90);
  draw(10000);
  EXPECT_EQ(next, draw(1000000));

  // Pinned as well: a change of the generator or of its seeding shows too.
  EXPECT_EQ(sound.RandomIndex, 134);
  EXPECT_EQ(sound.RandomNumbers[0], 64089);
  EXPECT_EQ(sound.RandomNumbers[255], 28349);
  EXPECT_EQ(calc.RandomIndex, 149);
  EXPECT_EQ(calc.RandomTable[0], 61937);
  EXPECT_EQ(calc.RandomTable[511], 13713);
  EXPECT_EQ(next, 745273);
}

TEST_F(DirectorTest, ModalWaitHoldsTheSceneUntilDecideIsReleased) {
  CubGameDirector_CL& d = root().Director;
  d.SetState(CubSceneState::Mission);
  d.Update();
  auto* spy = new SpyPlayer;
  spy->SetInputEnabled(1);
  root().ObjectManager.Register(spy, CubRegisterKind::Player);
  d.BeginModalWait();
  EXPECT_EQ(d.GameGui.NextMessageMark, 1);
  const int frames = d.SceneFrameCount;
  const int counter = root().FrameCounter;
  root().RunFrame();
  d.OnKeysPressed(Bits::Decide);
  d.OnKeysHeld(Bits::Decide);
  d.OnKeysReleased(Bits::JumpBoost | Bits::Injected);  // not decide: consumed, wait goes on
  EXPECT_EQ(d.ModalWait, 1);
  EXPECT_EQ(d.SceneFrameCount, frames);
  EXPECT_EQ(root().FrameCounter, counter);
  d.OnKeysReleased(Bits::Decide | Bits::Injected);
  EXPECT_EQ(d.ModalWait, 0);
  EXPECT_EQ(d.GameGui.NextMessageMark, 0);
  EXPECT_TRUE(spy->pressed.empty());
  EXPECT_TRUE(spy->held.empty());
  EXPECT_TRUE(spy->released.empty());
}

TEST_F(DirectorTest, ModalWaitEndsOnReleaseEvenInTheFrameOfAChange) {
  CubGameDirector_CL& d = root().Director;
  d.SetState(CubSceneState::Mission);
  d.BeginModalWait();  // as a WAIT among the scenario's first commands
  ASSERT_EQ(d.StateChanged, 1);
  d.OnKeysReleased(Bits::Decide | Bits::Injected);
  EXPECT_EQ(d.ModalWait, 0);
  EXPECT_EQ(d.GameGui.NextMessageMark, 0);
}

TEST_F(DirectorTest, KeyNextWaitConsumesThePress) {
  dir_->WriteFile("senario/Senario00001.sen", "");
  CubGameDirector_CL& d = root().Director;
  d.SetState(CubSceneState::Mission);
  d.Update();
  auto* spy = new SpyPlayer;
  spy->SetInputEnabled(1);
  root().ObjectManager.Register(spy, CubRegisterKind::Player);
  d.SetKeyNextWait(1);
  d.EnemyAliveCount = 4;
  d.OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(d.KeyNextWait, 0);
  EXPECT_EQ(d.EnemyAliveCount, 0);
  EXPECT_TRUE(spy->pressed.empty());
  d.OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(spy->pressed.size(), 1u);
}

TEST_F(DirectorTest, PlayerInputOnlyWhenEnabledOrInjected) {
  CubGameDirector_CL& d = root().Director;
  d.SetState(CubSceneState::Mission);
  d.Update();
  auto* spy = new SpyPlayer;
  spy->SetInputEnabled(1);
  root().ObjectManager.Register(spy, CubRegisterKind::Player);
  spy->SetInputEnabled(0);
  d.OnKeysPressed(Bits::FireWeapon);
  d.OnKeysReleased(Bits::FireWeapon | Bits::Injected);  // a live release carries bit 31
  d.OnAnalogInput(0, 3, 4, 0x21);
  d.OnAnalogInput(1, 5, 6, 0x21);
  EXPECT_TRUE(spy->pressed.empty());
  EXPECT_EQ(spy->released.size(), 1u);
  ASSERT_EQ(spy->analog.size(), 1u);
  EXPECT_EQ(spy->analog[0].x, 5);
}

TEST_F(DirectorTest, TypedKeysRecordReleasesOnTheTitle) {
  CubGameDirector_CL& d = root().Director;
  char keys[256] = {};
  auto type = [&](int code) {
    keys[code] = 1;
    d.TrackTypedKeys(keys);
    keys[code] = 0;
    d.TrackTypedKeys(keys);
  };
  for (int code : {KEY_INPUT_R, KEY_INPUT_O, KEY_INPUT_P, KEY_INPUT_E, KEY_INPUT_RETURN}) type(code);
  EXPECT_TRUE(d.MatchTypedCode("ROPE0"));
  EXPECT_FALSE(d.MatchTypedCode(""));
  type(KEY_INPUT_NUMPADENTER);  // never recorded
  EXPECT_TRUE(d.MatchTypedCode("ROPE0"));
  type(KEY_INPUT_F1);
  EXPECT_TRUE(d.MatchTypedCode("ROPE0 "));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
