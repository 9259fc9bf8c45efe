// The entry function and its frame loop, driven headless through the harness.
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using harness::InputEvent;

InputEvent Key(int pass, int code, bool down) {
  InputEvent e;
  e.pass = pass;
  e.kind = InputEvent::kKey;
  e.a = code;
  e.down = down;
  return e;
}

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.WriteFile("senario/Senario00000.sen", ""); }
  harness::RunOptions Options(int frames) {
    harness::RunOptions o;
    o.data_dir = dir_.path();
    o.frames = frames;
    o.log_calls = true;
    return o;
  }
  harness::TempGameDir dir_{false};
};

TEST_F(MainLoopTest, EscapeOnTheTitleEndsTheProgramAtTheNextPass) {
  harness::RunOptions o = Options(50);
  o.input = {Key(3, KEY_INPUT_ESCAPE, true)};
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.passes, 3);
  EXPECT_EQ(r.state["scene_state"], "0");
}

TEST_F(MainLoopTest, EscapeReleasePausesAndASecondReleaseQuits) {
  harness::RunOptions o = Options(60);
  o.enter_state = CubSceneState::Mission;
  o.input = {Key(5, KEY_INPUT_ESCAPE, true), Key(6, KEY_INPUT_ESCAPE, false),
             Key(20, KEY_INPUT_ESCAPE, true), Key(21, KEY_INPUT_ESCAPE, false)};
  std::vector<int> counters;
  o.on_pass = [&](int) {
    if (CubSystemManager_CL* root = CurrentRoot()) counters.push_back(root->FrameCounter);
  };
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.passes, 21);  // the second release quits at the next pass
  // Paused from pass 6 on: the game's frame counter stands still.
  ASSERT_GE(counters.size(), 20u);
  EXPECT_EQ(counters[7], counters[18]);
  EXPECT_LT(counters[3], counters[5]);
  bool pause_drawn = false;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "DrawString" && e.args.find("PAUSE") != std::string::npos) pause_drawn = true;
  EXPECT_TRUE(pause_drawn);
}

TEST_F(MainLoopTest, DecideReleaseResumesAndTheRow48KeyReturnsToTheTitle) {
  harness::RunOptions o = Options(40);
  o.enter_state = CubSceneState::Mission;
  o.input = {Key(5, KEY_INPUT_ESCAPE, true),  Key(6, KEY_INPUT_ESCAPE, false),
             Key(10, KEY_INPUT_RETURN, true), Key(11, KEY_INPUT_RETURN, false),
             Key(20, KEY_INPUT_ESCAPE, true), Key(21, KEY_INPUT_ESCAPE, false),
             Key(25, KEY_INPUT_F, true),      Key(26, KEY_INPUT_F, false)};
  std::vector<int> counters;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    if (pass == 1) root->KeyTable[48] = KEY_INPUT_F;
    counters.push_back(root->FrameCounter);
  };
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.passes, 40);
  EXPECT_GT(counters[14], counters[12]);  // running again after the resume
  EXPECT_EQ(r.state["scene_state"], "0");
}

TEST_F(MainLoopTest, ClosingTheWindowWhilePausedEnds) {
  harness::RunOptions o = Options(100);
  o.enter_state = CubSceneState::Mission;
  InputEvent close;
  close.pass = 9;
  close.kind = InputEvent::kClose;
  o.input = {Key(5, KEY_INPUT_ESCAPE, true), Key(6, KEY_INPUT_ESCAPE, false), close};
  EXPECT_EQ(harness::Run(o).passes, 8);
  // The window closed ends that run only: whatever runs next, a run or a
  // request of the online service, finds the kit open again.
  EXPECT_FALSE(kit::WindowClosing());
  harness::Run(Options(2));  // ended by its frame limit, which closes too
  EXPECT_FALSE(kit::WindowClosing());
}

TEST_F(MainLoopTest, APassLasts63MillisecondsAndSkippedFramesNeitherDrawNorWait) {
  harness::RunOptions o = Options(12);
  std::vector<int> starts;
  std::vector<int> flips_before;
  o.on_pass = [&](int pass) {
    starts.push_back(GetNowCount());
    flips_before.push_back(kit::test::FlipCount());
    if (pass == 5) CurrentRoot()->FrameSkip = 3;
  };
  harness::Run(o);
  ASSERT_EQ(starts.size(), 12u);
  EXPECT_EQ(starts[2] - starts[1], 63);
  // Passes 5 and 6 are skipped: no flip, no wait; pass 7 draws again.
  EXPECT_EQ(starts[5] - starts[4], 0);
  EXPECT_EQ(starts[6] - starts[5], 0);
  EXPECT_EQ(starts[7] - starts[6], 63);
  EXPECT_EQ(flips_before[5], flips_before[4]);
  EXPECT_EQ(flips_before[7], flips_before[6] + 1);
  int clears_in_skipped = 0;
  for (const auto& e : kit::test::CallLog())
    if ((e.pass == 5 || e.pass == 6) && (e.name == "ClsDrawScreen" || e.name == "ScreenFlip"))
      ++clears_in_skipped;
  EXPECT_EQ(clears_in_skipped, 0);
}

TEST_F(MainLoopTest, AnExceptionIsReportedAndTheProgramShutsDownWithStatus1) {
  harness::RunOptions o = Options(20);
  o.on_pass = [](int pass) {
    if (pass == 4) throw std::runtime_error("boom");
  };
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_FALSE(r.fatal);  // reported, but the program shut down on its own
  std::ifstream log(dir_.path() + "/error_v300.log", std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("main 1076\n予期しない例外がthrowされました。\n"), std::string::npos);
  EXPECT_NE(text.str().find("ウィンドウモード\n"), std::string::npos);
}

TEST_F(MainLoopTest, AFatalReportEndsTheRunWithStatus1AndSaysWhy) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o = Options(20);
  o.on_pass = [](int pass) {
    if (pass == 2) CurrentRoot()->FatalValue("不正な値", "Control/cub_object_factory", 669, 7);
  };
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(CurrentRoot(), nullptr);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.passes, 1);  // the second never finished
  ASSERT_TRUE(r.fatal);
  EXPECT_EQ(r.fatal->source, "Control/cub_object_factory");
  EXPECT_EQ(r.fatal->line, 669);
  EXPECT_EQ(r.fatal->message, "不正な値");
  // The summary carries it, in UTF-8.
  const std::string expected = "\"fatal\": {\"source\": \"Control/cub_object_factory\", "
                               "\"line\": 669, \"message\": \"" +
                               kit::Cp932ToUtf8("不正な値") + "\"}";
  EXPECT_NE(harness::StateJson(r).find(expected), std::string::npos) << harness::StateJson(r);
}

}  // namespace

namespace {

TEST_F(MainLoopTest, HeldEscapeSkipsTheEndingAgainOnlyFivePassesLater) {
  dir_.WriteFile("senario/Senario90000.sen", "");
  dir_.WriteFile("senario/Senario90010.sen", "");
  harness::RunOptions o = Options(20);
  o.enter_state = CubSceneState::Ending;
  // Held through two skips: to the credits, then to the closing picture.
  o.input = {Key(4, KEY_INPUT_ESCAPE, true), Key(12, KEY_INPUT_ESCAPE, false)};
  std::vector<std::pair<int, std::uint32_t>> skips;  // pass, frame jumped to
  std::vector<int> credit_starts;
  std::uint32_t last = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (root->Director.GetState() != CubSceneState::Ending) return;
    const std::uint32_t frame = root->Director.Ending.FrameCount;
    // The skip happened in the previous pass; that pass's update then counted one frame.
    if (frame > last + 1) skips.push_back({pass - 1, frame - 1});
    last = frame;
    if (root->Director.Executant.Number == 90010) {
      credit_starts.push_back(pass - 1);
      root->Director.Executant.Number = 0;
    }
  };
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.passes, 20);  // Escape never pauses or quits the ending
  const std::vector<std::pair<int, std::uint32_t>> expected = {{4, 3896}, {9, 6611}};
  EXPECT_EQ(skips, expected);
  EXPECT_EQ(credit_starts, std::vector<int>{4});  // only the first skip starts the credit scene
}

TEST_F(MainLoopTest, TitleMenuDecideEntersTheChosenScene) {
  harness::RunOptions o = Options(12);
  o.input = {Key(5, KEY_INPUT_DOWN, true), Key(6, KEY_INPUT_DOWN, false),
             Key(8, KEY_INPUT_RETURN, true), Key(9, KEY_INPUT_RETURN, false)};
  o.shots = {{4, dir_.path() + "/title.png"}};
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.state["scene_state"], "12");  // the second entry: replays
  // The title as shown: a 640 x 480 picture with the menu drawn.
  auto image = kit::detail::DecodeImageFile(dir_.path() + "/title.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480);
  int lit = 0;
  for (int y = 330; y < 465; ++y)
    for (int x = 170; x < 470; ++x) lit += (image->Row(y)[x] & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 1000);
}

TEST_F(MainLoopTest, TapsShorterThanAPassWorkTheTitleMenu) {
  // Each key goes down and up again before the game reads the keyboard.
  harness::RunOptions o = Options(12);
  o.input = {Key(5, KEY_INPUT_DOWN, true), Key(5, KEY_INPUT_DOWN, false),
             Key(8, KEY_INPUT_RETURN, true), Key(8, KEY_INPUT_RETURN, false)};
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.state["scene_state"], "12");  // the second entry: replays
}

}  // namespace

namespace {

TEST_F(MainLoopTest, RetryHandsAPlayedBackMissionToThePlayer) {
  harness::RunOptions o = Options(30);
  o.enter_state = CubSceneState::Mission;
  o.input = {Key(5, KEY_INPUT_ESCAPE, true), Key(6, KEY_INPUT_ESCAPE, false),
             Key(10, KEY_INPUT_G, true), Key(11, KEY_INPUT_G, false)};
  std::vector<int> counters;
  int taken_over_at = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (pass == 1) {
      root->KeyTable[43] = KEY_INPUT_G;
      root->Replay.PlaybackFlag = 1;
      // A block of blank frames to play, long enough for the retry.
      root->Replay.Blocks.resize(1);
      root->Replay.Blocks[0] = std::make_unique<CubReplayBlock>();
      root->Replay.Blocks[0]->frameCount = CubReplayBlock::kFrames;
      root->Replay.CurrentBlock = 0;
      root->Replay.PlaybackIndex = 0;
      root->Replay.RememberedPitchReverse = 1;
      root->LogicVersion = 104;
    }
    if (!taken_over_at && root->Replay.TakenOver == 1) taken_over_at = pass - 1;
    counters.push_back(root->FrameCounter);
  };
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(taken_over_at, 11);
  EXPECT_EQ(r.state["logic_version"], "105");
  EXPECT_EQ(CubSceneState::Mission, std::stoi(r.state["scene_state"]));
  EXPECT_GT(counters[14], counters[12]);  // running again under live input
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
