// The ending's timeline: captions, credits, roll, fade and closing picture,
// what Escape skips to, the credit sets by machine and the voices EDSE plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/Scene/cub_credit.h"
#include "Control/Scene/cub_ending.h"
#include "Control/Scene/cub_gallery.h"
#include "Control/cub_scene_state.h"
#include "kit/internal.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Drives the ending by hand, without a running scene, and checks its timeline, draw calls, skip
// targets and voices. The set-up puts small pictures and an empty credit script into a temporary
// game folder, so that Init finds its files. Each test of the ending then starts it and either
// steps Update, where state builds up frame by frame, or sets the frame count directly and reads
// the logged kit calls. A frame count set by hand leaves the caption and roll state as it was, so
// tests set those fields themselves where they matter. The last test covers two plain frame
// counters.
class EndingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Skipping to the credits starts scenario 90010, so its script has to exist; empty, it adds no
    // commands of its own.
    dir_->WriteFile("senario/Senario90010.sen", "");
    std::filesystem::create_directories(dir() + "/Res/eddemo");
    for (int i = 1; i <= 7; ++i) Picture(Name("telop%02d.bmp", i), 480);
    Picture("credit.bmp", 1500);
    Picture("end.bmp", 480);
    // Every set gets nine files, even those that use eight. An empty ninth slot therefore comes
    // from the set's own count, not from a file that failed to load.
    for (char set : {'a', 'b', 'c', 'd'})
      for (int i = 1; i <= 9; ++i) Picture(std::string("credit_") + set + Name("%02d.bmp", i), 480);
  }
  static std::string Name(const char* format, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
  }
  // A small picture of that height; the kit reads it by its content.
  void Picture(const std::string& name, int height) {
    ASSERT_TRUE(kit::detail::WritePng(dir() + "/Res/eddemo/" + name, kit::detail::Image(4, height)));
  }
  CubEnding_CL& ending() { return root().Director.Ending; }
  void Start(int kind = 0) {
    // The kind has to be set before Init, which picks the credit set and the wire colour from it.
    root().Director.MachineKind = static_cast<std::uint8_t>(kind);
    ending().Init(&root());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) ending().Update();
  }
  // The draw calls of one Draw at frame count c.
  std::vector<kit::test::CallEntry> DrawAt(std::uint32_t c) {
    // Only the count changes here, with no Update. The log is cleared just before Draw and copied
    // before logging goes off, so it holds this one Draw alone.
    ending().FrameCount = c;
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    ending().Draw();
    std::vector<kit::test::CallEntry> calls = kit::test::CallLog();
    kit::test::EnableCallLog(false);
    return calls;
  }
  static std::string ArgsOf(const std::vector<kit::test::CallEntry>& calls, const char* name, int nth = 0) {
    // nth drops only on a call whose name matches, so it counts matches and not log entries. With
    // too few matches the result is "", which callers read as "not drawn".
    for (const auto& e : calls)
      if (e.name == name && nth-- == 0) return e.args;
    return "";
  }
};

// A caption lasts 300 frames and the pause after it 75, so caption n starts at 120 + 375n: the
// seventh, index 6, at 2370. When it ends at 2670 the pause becomes -1 and no further caption
// starts.
TEST_F(EndingTest, CaptionsRunEvery375FramesFromFrame120) {
  Start();
  const struct {
    int frames;
    std::int32_t pause, index, frame, duration;
  } rows[] = {
      {119, 1, 0, 0, 0},    {120, 0, 0, 0, 300}, {419, 0, 0, 299, 300}, {420, 75, 1, 0, 0},
      {495, 0, 1, 0, 300},  {870, 0, 2, 0, 300}, {2370, 0, 6, 0, 300},  {2669, 0, 6, 299, 300},
      {2670, -1, 7, 0, 0},  {3000, -1, 7, 0, 0},
  };
  int done = 0;
  for (const auto& r : rows) {
    // The rows share one run and step only the difference, so their frame counts must ascend.
    Run(r.frames - done);
    done = r.frames;
    SCOPED_TRACE(r.frames);
    EXPECT_EQ(ending().FrameCount, static_cast<std::uint32_t>(r.frames));
    EXPECT_EQ(ending().TelopPause, r.pause);
    EXPECT_EQ(ending().TelopIndex, r.index);
    EXPECT_EQ(ending().TelopFrame, r.frame);
    EXPECT_EQ(ending().TelopDuration, r.duration);
  }
}

TEST_F(EndingTest, ACaptionTallerThan480PixelsScrollsFor1380Frames) {
  const struct {
    int height;
    std::int32_t duration;
    bool scrolls;
  } cases[] = {{480, 300, false}, {481, 1380, true}, {0, 300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    if (c.height > 0)
      Picture("telop01.bmp", c.height);
    else
      std::filesystem::remove(dir() + "/Res/eddemo/telop01.bmp");  // did not load: 0 pixels high
    Start();
    Run(120);
    EXPECT_EQ(ending().TelopDuration, c.duration);
    EXPECT_EQ(ending().TelopHeight, c.height);
    // These frames sit on both sides of each 60-frame fade. 700 lies past the end of a 300-frame
    // caption, so only its position is checked there, not its blend.
    for (std::int32_t f : {0, 1, 59, 60, 700, c.duration - 61, c.duration - 1}) {
      ending().TelopFrame = f;
      const auto calls = DrawAt(120);
      const std::int32_t d = c.duration;
      // Integer division: frame 59 gives 59 * 255 / 60 = 250, and the last frame gives 255 / 60 =
      // 4. In between the caption is drawn with blending off.
      const int alpha = f < 60 ? f * 255 / 60 : f > d - 60 ? (d - f) * 255 / 60 : 255;
      const int mode = f < 60 || f > d - 60 ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
      if (f < d) {
        EXPECT_EQ(ArgsOf(calls, "SetDrawBlendMode"), std::to_string(mode) + " " + std::to_string(alpha)) << f;
      }
      // A tall caption travels its height plus 960 pixels, starting at y = 720. For 481 pixels,
      // frame 700 of 1380 gives 720 - 730.96, cut towards zero to -10.
      const int y = c.scrolls ? static_cast<int>(720 - static_cast<double>(f) / d * (c.height + 960)) : 0;
      EXPECT_EQ(ArgsOf(calls, "DrawGraph"), "0 " + std::to_string(y) + " " + std::to_string(ending().Telops[0]) + " 1") << f;
    }
  }
}

TEST_F(EndingTest, CreditsRollFadeAndClosingPicture) {
  Start(0);  // a set of eight
  const int credit0 = ending().CreditPictures[0], credit7 = ending().CreditPictures[7];
  ASSERT_NE(credit0, -1);
  EXPECT_EQ(ending().CreditPictures[8], -1);
  struct Row {
    std::uint32_t c;
    std::string blend;    // the first blend set, "" for none
    std::string graph;    // the first DrawGraph, "" for none
    bool fade_box;
  };
  auto graph = [](int handle) { return "0 0 " + std::to_string(handle) + " 1"; };
  // Credit pictures change every 290 frames from 3896, with 15-frame fades: 289 frames in, one
  // frame is left and alpha is 255 / 15 = 17. The eighth picture starts at 3896 + 7 * 290 = 5926.
  // An empty slot still goes through the same blends and draws handle -1.
  const Row rows[] = {
      {3895, "", "", false},
      {3896, "1 0", graph(credit0), false},
      {3896 + 15, "1 255", graph(credit0), false},
      {3896 + 16, "0 255", graph(credit0), false},  // no change, then blending off
      {3896 + 275, "1 255", graph(credit0), false},
      {3896 + 289, "1 17", graph(credit0), false},
      {3896 + 7 * 290 + 100, "0 255", graph(credit7), false},
      {6216, "1 0", graph(-1), false},  // the ninth period of a set of eight is empty
      {6505, "1 17", graph(-1), false},
      {6536, "1 0", "", true},
      {6566, "1 127", "", true},
      {6596, "1 255", "", true},
      {6597, "1 255", "", true},
      {6611, "1 255", "0 0 " + std::to_string(ending().EndPicture) + " 1", true},
      {6686, "1 255", "0 0 " + std::to_string(ending().EndPicture) + " 1", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.c);
    // -1 is the state after the last caption, which keeps captions out of the log, so the first
    // blend belongs to the credits or the fade.
    ending().TelopPause = -1;
    const auto calls = DrawAt(r.c);
    std::string first_blend;
    for (const auto& e : calls)
      if (e.name == "SetDrawBlendMode") {
        first_blend = e.args;
        break;
      }
    // A row without a blend still expects "0 255", since Draw turns blending off even when nothing
    // fades.
    EXPECT_EQ(first_blend, r.blend.empty() ? "0 255" : r.blend);
    if (!r.graph.empty()) {
      bool found = false;
      for (const auto& e : calls) found = found || (e.name == "DrawGraph" && e.args == r.graph);
      EXPECT_TRUE(found) << r.graph;
    }
    EXPECT_EQ(!ArgsOf(calls, "DrawBox").empty(), r.fade_box);
    // The roll's last frame is 6595; from 6596 the fade box is fully opaque.
    const bool roll = r.c >= 3896 && r.c <= 6595;
    bool roll_drawn = false;
    // The spaces around the handle keep it from matching part of a longer number.
    for (const auto& e : calls)
      roll_drawn = roll_drawn || (e.name == "DrawGraph" && e.args.find(" " + std::to_string(ending().RollPicture) + " ") != std::string::npos);
    EXPECT_EQ(roll_drawn, roll);
  }
  // The fade's alpha over its 60 frames.
  for (std::uint32_t c = 6536; c <= 6600; ++c) {
    const auto calls = DrawAt(c);
    std::string fade;
    // Takes the call directly before DrawBox, so the box's blend must be set with nothing in
    // between. From 6597 the plain formula would give 259, hence the cap at 255.
    for (size_t i = 1; i < calls.size(); ++i)
      if (calls[i].name == "DrawBox") fade = calls[i - 1].args;
    EXPECT_EQ(fade, "1 " + std::to_string(c >= 6597 ? 255 : (c - 6536) * 255 / 60)) << c;
  }
}

// The first Update only brings the count to 3896; the climb begins with the next. The limit is 400
// - 1500 = -1100, but steps of two from 485 meet only odd values, so the roll goes from -1099 to
// -1101. That takes 792 of the 900 steps, and the rest show that it stays there.
TEST_F(EndingTest, TheRollClimbsTwoPixelsAFrameUntilItsBottomReaches400) {
  Start();
  EXPECT_EQ(ending().RollY, 485);
  EXPECT_EQ(ending().RollHeight, 1500);
  ending().FrameCount = 3895;
  Run(1);
  EXPECT_EQ(ending().RollY, 485);
  Run(1);
  EXPECT_EQ(ending().RollY, 483);
  Run(900);
  EXPECT_EQ(ending().RollY, 400 - 1500 - 1);  // from an odd 485 the last step passes by one
}

TEST_F(EndingTest, TheTitleFollowsAtFrame6686) {
  Start();
  // Start only initialises the ending, so the director's state is set here for the change to Title
  // to be seen. The first Update reaches 6686, and the one after it switches.
  root().Director.SceneState = CubSceneState::Ending;
  ending().FrameCount = 6685;
  ending().Update();
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Ending);
  ending().Update();
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Title);
}

// Each stretch skips to the start of the next: credits at 3896, closing picture at 6611, end at
// 6686. From 6671 on, a skip changes nothing and leaves the voices playing.
TEST_F(EndingTest, EscapeSkipsAhead) {
  const struct {
    std::uint32_t from, to;
    bool credit_scene, voices_stopped;
  } rows[] = {
      {0, 3896, true, true},       {3895, 3896, true, true},    {3896, 6611, false, true},
      {6610, 6611, false, true},   {6611, 6686, false, true},   {6670, 6686, false, true},
      {6671, 6671, false, false},  {7000, 7000, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.from);
    Start();
    for (int i = 0; i < CubEnding_CL::kVoices; ++i) ending().Voices[i] = 7000 + i;  // stand-ins
    // Cleared so that 90010 afterwards can only come from this Skip, not from the row before.
    root().Director.Executant.Number = 0;
    ending().FrameCount = r.from;
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    ending().Skip();
    int stopped = 0;
    for (const auto& e : kit::test::CallLog())
      if (e.name == "StopSoundMem") {
        const int h = std::stoi(e.args);
        // Counts only the handles assigned above, so stopping another sound does not disturb the
        // result.
        stopped += h >= 7000 && h < 7000 + CubEnding_CL::kVoices;
      }
    kit::test::EnableCallLog(false);
    EXPECT_EQ(ending().FrameCount, r.to);
    EXPECT_EQ(root().Director.Executant.Number == 90010, r.credit_scene);
    EXPECT_EQ(stopped, r.voices_stopped ? CubEnding_CL::kVoices : 0);
    if (r.credit_scene) {
      EXPECT_EQ(ending().TelopPause, -1);
    }
    // These numbers belong to no loaded sound, so they are taken out before the ending is started
    // again or torn down.
    for (int& v : ending().Voices) v = -1;
  }
}

TEST_F(EndingTest, CreditSetAndWireColourByMachineKind) {
  const struct {
    int kind;
    char set;
    int pictures;
    unsigned colour;
  } rows[] = {
      {0, 'a', 8, GetColor(120, 120, 50)}, {1, 'b', 9, GetColor(100, 20, 20)},
      {2, 'c', 8, GetColor(110, 110, 150)}, {3, 'd', 8, GetColor(50, 150, 50)},
      {4, 'c', 8, GetColor(110, 110, 150)}, {5, 'b', 9, GetColor(100, 20, 20)},
      {6, 0, 0, GetColor(1, 2, 3)},  // none, and the colour is kept
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    // Reset for every row, so that kind 6, which sets no colour, shows this one and not the
    // previous row's.
    root().DrawList.WireViewColor = GetColor(1, 2, 3);
    Start(r.kind);
    EXPECT_EQ(ending().CreditSet(), r.set);
    EXPECT_EQ(ending().CreditPictureCount(), r.pictures);
    EXPECT_EQ(root().DrawList.WireViewColor, r.colour);
  }
}

TEST_F(EndingTest, EdsePlaysTheEndingsVoiceByItsNumber) {
  dir_->WriteFile("senario/Senario00100.sen",
                  "0 SND EDSE 600 0 255 -1\n0 SND EDSE 599 0 255 -1\n0 SND EDSE 900 0 255 -1\n");
  Start();
  for (int i = 0; i < CubEnding_CL::kVoices; ++i) ending().Voices[i] = 7000 + i;
  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  root().Director.Executant.Start(&root(), 100);
  // One Step runs all three lines, as they share frame 0.
  root().Director.Executant.Step();
  std::vector<std::string> played;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "PlaySoundMem") played.push_back(e.args.substr(0, e.args.find(' ')));
  kit::test::EnableCallLog(false);
  // Three commands give two plays, from voice slots 7 and 20, so one of the numbers has no voice.
  EXPECT_EQ(played, (std::vector<std::string>{"7007", "7020"}));
  for (int& v : ending().Voices) v = -1;
}

TEST(CreditAndGallery, CountFramesAndNothingElse) {
  CubCredit_CL credit;
  CubGallery_CL gallery;
  credit.Init(nullptr);
  gallery.Init(nullptr);
  for (int i = 0; i < 5; ++i) {
    credit.Update();
    gallery.Update();
  }
  EXPECT_EQ(credit.FrameCounter, 5);
  EXPECT_EQ(gallery.FrameCounter, 5);
  // A second Init must restart the count, so the scene can be entered again.
  credit.Init(nullptr);
  EXPECT_EQ(credit.FrameCounter, 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
