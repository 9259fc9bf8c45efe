/*
 * Checks how keys, wheel, mouse and sticks turn into one bit mask and a set of analog values, and
 * what of it reaches the player. A test sets the device state through kit::test and calls Frame,
 * which builds the input and then dispatches it. Where the player's side matters, a spy registered
 * as the player records the pressed, released and analog words. The input object lives through the
 * whole test, so the order of key changes, samples and frames matters.
 */
#include "Control/cub_frame_input.h"

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;

class FrameInputTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (std::int32_t& code : root().KeyTable) code = 0;  // each test assigns its keys
  }
  // The world scene with a spy as the player; the settings as a test sets them.
  SpyPlayer* EnterWorld() {
    root().Director.SceneState = CubSceneState::Mission;
    root().Director.StateChanged = 0;
    auto* spy = new SpyPlayer;
    spy->SetInputEnabled(1);
    root().ObjectManager.Register(spy, CubRegisterKind::Player);
    return spy;
  }
  std::uint32_t Frame() {
    input.Build(root());
    // The mask is copied before Dispatch, so the caller gets what Build made of the devices.
    std::uint32_t m = input.mask;
    input.Dispatch(root());
    return m;
  }
  CubFrameInput input;
};

TEST_F(FrameInputTest, MenuScenesUseTheFixedKeysForTheDirections) {
  root().Director.SceneState = CubSceneState::Title;
  const std::pair<int, std::uint32_t> cases[] = {
      {KEY_INPUT_W, Bits::Forward},      {KEY_INPUT_UP, Bits::Forward},
      {KEY_INPUT_S, Bits::Backward},     {KEY_INPUT_DOWN, Bits::Backward},
      {KEY_INPUT_A, Bits::SlideLeft},    {KEY_INPUT_LEFT, Bits::SlideLeft},
      {KEY_INPUT_D, Bits::SlideRight},   {KEY_INPUT_RIGHT, Bits::SlideRight},
      {KEY_INPUT_RETURN, Bits::Decide},  {KEY_INPUT_LSHIFT, Bits::Cancel},
  };
  for (auto [key, bit] : cases) {
    kit::test::SetKey(key, true);
    EXPECT_EQ(Frame(), bit) << key;
    kit::test::SetKey(key, false);
    // A frame with the key up lets the next key start with nothing held.
    Frame();
  }
  // The fire key is built as in a mission.
  root().KeyTable[34] = KEY_INPUT_SPACE;
  kit::test::SetKey(KEY_INPUT_SPACE, true);
  EXPECT_EQ(Frame(), Bits::FireWeapon);
}

TEST_F(FrameInputTest, WheelSetsWeaponAndZoomBitsTogether) {
  EnterWorld();
  root().WeaponChangeStyle = 1;
  root().ZoomStyle = 1;
  kit::test::AddWheel(1);
  EXPECT_EQ(Frame(), Bits::WheelWeaponPrevious | Bits::WheelZoomIn);
  // Two notches set the same kind of single bits as one; the mask tells the direction, not the
  // distance.
  kit::test::AddWheel(-2);
  EXPECT_EQ(Frame(), Bits::WheelWeaponNext | Bits::WheelZoomOut);
  EXPECT_EQ(Frame(), 0u);  // the wheel was reset by the read
}

TEST_F(FrameInputTest, TurretModifierAlsoCancels) {
  EnterWorld();
  root().TurretStyle = 0;
  root().KeyTable[33] = KEY_INPUT_C;
  kit::test::SetKey(KEY_INPUT_C, true);
  EXPECT_EQ(Frame(), Bits::TurretModifier | Bits::Cancel);
}

TEST_F(FrameInputTest, InjectedPointerMotionAloneReplacesTheLiveBits) {
  SpyPlayer* spy = EnterWorld();
  root().KeyTable[34] = KEY_INPUT_SPACE;
  kit::test::SetKey(KEY_INPUT_SPACE, true);
  kit::test::SetKey(KEY_INPUT_RETURN, true);
  // The key word is 0 and only the pointer moves, yet that is enough to make the frame an injected
  // one.
  root().InjectAnalog(0, 5, -2);
  // Decide is kept, fire is replaced, bit 31 marks the frame.
  EXPECT_EQ(Frame(), Bits::Injected | Bits::Decide);
  ASSERT_FALSE(spy->pressed.empty());
  EXPECT_EQ(spy->pressed.back(), Bits::Injected | Bits::Decide);
  // Taking the injected input empties it.
  std::int32_t x = 1, y = 1;
  EXPECT_EQ(root().TakeInjectedAnalog(&x, &y), 0u);
  EXPECT_EQ(x, 0);
}

TEST_F(FrameInputTest, ReleasedWordsCarryBit31OnlyInLiveFrames) {
  SpyPlayer* spy = EnterWorld();
  root().KeyTable[34] = KEY_INPUT_SPACE;
  kit::test::SetKey(KEY_INPUT_SPACE, true);
  Frame();
  kit::test::SetKey(KEY_INPUT_SPACE, false);
  Frame();  // a live release
  ASSERT_EQ(spy->released.size(), 1u);
  EXPECT_EQ(spy->released[0], Bits::Injected | Bits::FireWeapon);

  kit::test::SetKey(KEY_INPUT_SPACE, true);
  Frame();
  kit::test::SetKey(KEY_INPUT_SPACE, false);
  // Bit 31 works in opposite ways: a released word carries it in a live frame and lacks it here,
  // while the pressed word carries it in the injected frame.
  root().InjectKeys(Bits::JumpBoost);
  Frame();  // released while a scenario injects input
  ASSERT_EQ(spy->released.size(), 2u);
  EXPECT_EQ(spy->released[1], Bits::FireWeapon);
  EXPECT_EQ(spy->pressed.back(), Bits::Injected | Bits::JumpBoost);
}

TEST_F(FrameInputTest, MouseChannelIsTheSumOfFourSamples) {
  root().Director.SceneState = CubSceneState::Title;
  root().MouseSpeed = 9;  // J = 1.0
  kit::test::MoveMouse(1, 0);
  input.SampleMouse(true);
  kit::test::MoveMouse(2, 0);
  input.SampleMouse(false);
  kit::test::MoveMouse(3, 1);
  input.SampleMouse(false);
  kit::test::MoveMouse(4, 0);
  // Build takes the fourth sample itself: 1 + 2 + 3 + 4 = 10.
  input.Build(root());
  EXPECT_EQ(input.mouse_x, 10);
  EXPECT_EQ(input.mouse_y, 1);
  EXPECT_EQ(input.pointer_x, 10);

  // At mouse speed 0 the sum is scaled by 0.1, truncated toward zero.
  root().MouseSpeed = 0;
  // Starts a new sum. A tenth of -19 truncates to -1; had the old 10 been carried over, -9 would
  // have given 0.
  input.SampleMouse(true);
  kit::test::MoveMouse(-19, 0);
  input.Build(root());
  EXPECT_EQ(input.mouse_x, -1);
}

TEST_F(FrameInputTest, StickSumsBendAndSmallOnesVanish) {
  SpyPlayer* spy = EnterWorld();
  root().MouseSpeed = 9;
  root().TurnStyle = 1;  // left stick
  kit::test::SetSticks(1000, 0, 0, 0);
  for (int i = 0; i < 3; ++i) input.SampleSticks();
  Frame();  // four full samples: 4000 x 4000 / 200000 = 80
  ASSERT_FALSE(spy->analog.empty());
  EXPECT_EQ(spy->analog.back(), (SpyPlayer::Analog{0, 80, 0, 0x22}));

  // At mouse speed 0, four samples summing below about 1414 give nothing.
  root().MouseSpeed = 0;
  // Clears the sum by hand so that only the new samples count. Four of 350 make 1400, which bends
  // to 1400 x 1400 / 200000 = 9.8, and a tenth of that is below 1.
  input.left_x = 0;
  kit::test::SetSticks(350, 0, 0, 0);
  for (int i = 0; i < 3; ++i) input.SampleSticks();
  Frame();
  EXPECT_EQ(spy->analog.back().x, 0);
}

TEST_F(FrameInputTest, KeyTurningIsZeroAtMouseSpeedZero) {
  SpyPlayer* spy = EnterWorld();
  root().TurnStyle = 0;
  root().KeyTable[31] = KEY_INPUT_L;
  kit::test::SetKey(KEY_INPUT_L, true);
  root().MouseSpeed = 0;
  Frame();
  EXPECT_EQ(spy->analog.back(), (SpyPlayer::Analog{0, 0, 0, 0x28}));
  // The key stays down through all three frames, so only the changed settings can account for 0, 5
  // and -5.
  root().MouseSpeed = 9;
  Frame();
  EXPECT_EQ(spy->analog.back(), (SpyPlayer::Analog{0, 5, 0, 0x28}));
  root().PitchReverse = 1;
  root().YawReverse = 1;
  Frame();
  EXPECT_EQ(spy->analog.back().x, -5);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
