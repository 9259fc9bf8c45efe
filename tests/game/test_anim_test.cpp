// The sprite-sheet picture: its loop, its cells and the layouts it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_senario_executant.h"
#include "Object/Concreate/effects/cub_test_anim.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Drives the sprite-sheet picture through the object factory and the script executant, and checks
// which cell each frame draws, which layouts end the process and which file names a script may
// load. Every test starts from a sheet saved from a presented frame. What was drawn is read back
// from the kit's call log, which is cleared between Update and Draw. Refusals are seen as a
// CubProcessEnded exception plus text in error_v300.log. The script tests derive from the same
// fixture and reach the same object through a one-line scenario.
class TestAnimTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // Turns the end of the process into an exception, so a refused layout can be caught and the
    // test goes on.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    // A 640 x 480 picture to cut: a frame shown.
    dir_->WriteFile("Res/readme.txt", "");
    ScreenFlip();
    // A fatal failure in SetUp skips the test body, so no test runs without its sheet.
    ASSERT_TRUE(kit::test::SavePresentedFrame(dir() + "/Res/sheet.png"));
  }

  CubTestAnim_CL* Make() {
    auto* anim = dynamic_cast<CubTestAnim_CL*>(
        factory().CreateObject(99999, At(0, 0, 3000), CubAngles{}, 0));
    // ASSERT macros need a void function, so this only records the failure and the pointer is
    // returned either way.
    EXPECT_NE(anim, nullptr);
    return anim;
  }

  // The cell shown each frame, by its place in the picture's handle array.
  static std::vector<int> Play(CubTestAnim_CL* anim, int frames) {
    std::vector<int> shown;
    for (int f = 0; f < frames; ++f) {
      anim->Update();
      kit::test::ClearCallLog();
      anim->Draw();
      // -2 is neither a loaded handle nor the -1 of a failed cell, so a frame without a
      // DrawRotaGraph call comes out as index -1.
      int handle = -2;
      // The handle is the fifth argument; the four before it are parsed and skipped. With several
      // calls in one frame the last one counts.
      for (const auto& e : kit::test::CallLog())
        if (e.name == "DrawRotaGraph") std::sscanf(e.args.c_str(), "%*d %*d %*f %*f %d", &handle);
      int index = -1;
      for (int i = 0; i < anim->ImageCount; ++i)
        if (anim->Images[i] == handle) index = i;
      shown.push_back(index);
    }
    return shown;
  }

  static std::string ReadLog() {
    // A missing log gives an empty string, which the script tests use to show that nothing was
    // reported.
    std::ifstream in("error_v300.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(TestAnimTest, PlaysItsCellsInALoop) {
  struct Case {
    std::int32_t images, ticks;
    int frames;
    std::vector<int> shown;
  } cases[] = {
      {8, 3, 25, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 0}},
      {3, 0, 4, {0, 1, 2, 0}},  // no ticks: one cell a frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    CubTestAnim_CL* anim = Make();
    anim->SetAnimation("./Res/sheet.png", c.images, 4, 3, 64, 64, 100, c.ticks);
    // Frame f shows cell f / 3 % 8 in the first case: 8 cells of 3 ticks take 24 frames, so the
    // 25th is back at cell 0. Update runs before each draw, yet cell 0 still gets its full three
    // frames.
    EXPECT_EQ(Play(anim, c.frames), c.shown);
  }
  // Forty ticks are held to fifteen: a cell a second.
  CubTestAnim_CL* slow = Make();
  slow->SetAnimation("./Res/sheet.png", 2, 2, 1, 64, 64, 250, 40);
  EXPECT_EQ(slow->TicksPerImage, 15);
  EXPECT_EQ(slow->Scale, 2.5);
  // Two cells of 15 ticks make a loop of 30: frames 0 to 14 show cell 0, 15 to 29 cell 1, and
  // frame 30 starts over.
  const std::vector<int> shown = Play(slow, 31);
  EXPECT_EQ(shown[14], 0);
  EXPECT_EQ(shown[15], 1);
  EXPECT_EQ(shown[30], 0);
}

TEST_F(TestAnimTest, LoadsTheCellsItNeedsAndReleasesThem) {
  CubTestAnim_CL* anim = Make();
  kit::test::ClearCallLog();
  // 4 x 3 cells of 160 x 160 cover the 640 x 480 sheet exactly, and only 9 of the 12 are asked
  // for.
  anim->SetAnimation("./Res/sheet.png", 9, 4, 3, 160, 160, 100, 1);
  bool cut = false;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "LoadDivGraph" && e.args == "./Res/sheet.png 9 4 3 160 160") cut = true;
  EXPECT_TRUE(cut);
  // Copied out because the object and its array are gone after the Reset below, while the handles
  // must still be queried.
  std::vector<int> handles(anim->Images, anim->Images + 9);
  for (int h : handles) EXPECT_NE(h, -1);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(handles[8], &w, &h), 0);
  EXPECT_EQ(w, 160);

  root().ObjectManager.Reset(&root());  // the scene goes, and its picture with it
  for (int handle : handles) EXPECT_EQ(GetGraphSize(handle, &w, &h), -1);
}

TEST_F(TestAnimTest, NothingToShowDrawsNothing) {
  struct Case {
    const char* name;
    const char* file;
    std::int32_t images;
  } cases[] = {{"no images", "./Res/sheet.png", 0}, {"a missing sheet", "./Res/none.png", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CubTestAnim_CL* anim = Make();
    // A refusal would throw out of the test here, so this also shows that neither zero images nor
    // a missing file counts as a bad layout.
    anim->SetAnimation(c.file, c.images, 2, 2, 16, 16, 100, 1);
    for (int f = 0; f < 3; ++f) {
      anim->Update();
      kit::test::ClearCallLog();
      anim->Draw();
      // At most the kit is handed the -1 of a cell it could not make.
      for (const auto& e : kit::test::CallLog()) {
        // Skipped fields don't count in the result of sscanf, so 1 means that the handle itself
        // was read.
        int handle = 0;
        if (e.name == "DrawRotaGraph" &&
            std::sscanf(e.args.c_str(), "%*d %*d %*f %*f %d", &handle) == 1) {
          EXPECT_EQ(handle, -1) << e.args;
        }
      }
    }
  }
}

TEST_F(TestAnimTest, ALayoutNoSheetCanHaveEndsTheGameWithAReport) {
  struct Case {
    const char* name;
    const char* file;
    // The images must fit in columns x rows: 9 don't fit in 4 x 2 = 8 but do in 4 x 3 = 12. The
    // 2048 x 1024 grid has 2097152 cells, room enough for 1048577 images, so that row can only be
    // refused for its number of images.
    std::int32_t images, columns, rows, width, height;
    const char* report;  // null: accepted
  } cases[] = {
      {"4 x 2 for 9", "./Res/sheet.png", 9, 4, 2, 16, 16,
       "file \"./Res/sheet.png\", 9 images, 4 x 2 cells of 16 x 16"},
      {"4 x 3 for 9", "./Res/sheet.png", 9, 4, 3, 16, 16, nullptr},
      {"no name", nullptr, 1, 1, 1, 16, 16, "file \"\", 1 images"},
      {"empty name", "", 1, 1, 1, 16, 16, "file \"\", 1 images"},
      {"no columns", "./Res/sheet.png", 1, 0, 1, 16, 16, "1 images, 0 x 1 cells"},
      {"no width", "./Res/sheet.png", 1, 1, 1, 0, 16, "cells of 0 x 16"},
      {"no height", "./Res/sheet.png", 1, 1, 1, 16, 0, "cells of 16 x 0"},
      {"below 0 images", "./Res/sheet.png", -1, 1, 1, 16, 16, "-1 images"},
      {"more images than handles", "./Res/sheet.png", (1 << 20) + 1, 2048, 1024, 1, 1,
       "1048577 images"},
      // 65536 x 65536 wraps to 0 in 32 bits; counted in full it is plenty.
      {"a grid too large for 32 bits", "./Res/sheet.png", 4, 65536, 65536, 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must find its own report, not one left by the case before.
    std::remove("error_v300.log");
    CubTestAnim_CL* anim = Make();
    bool ended = false;
    try {
      anim->SetAnimation(c.file, c.images, c.columns, c.rows, c.width, c.height, 100, 1);
    } catch (const CubProcessEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.report != nullptr);
    if (c.report) {
      const std::string log = ReadLog();
      EXPECT_NE(log.find("Sprite sheet layout refused"), std::string::npos) << log;
      EXPECT_NE(log.find(c.report), std::string::npos) << log;
      EXPECT_NE(log.find("Object/Concreate/effects/cub_test_anim"), std::string::npos);
    }
  }
}

class PictureScriptTest : public TestAnimTest {
 protected:
  bool Run(const std::string& line) {
    // The scenario number passed to Start is padded to five digits in the file name, 100 to 00100.
    dir_->WriteFile("senario/Senario00100.sen", line + "\n");
    ex_.Start(&root(), 100);
    try {
      ex_.Step();
    } catch (const CubProcessEnded&) {
      // False means that the line ended the process, not that the picture failed to load.
      return false;
    }
    return true;
  }
  CubTestAnim_CL* Picture() {
    // Returns the first picture in list order and passes over objects of other types.
    for (auto* n = root().ObjectManager.MainList.first; n; n = n->next)
      if (auto* a = dynamic_cast<CubTestAnim_CL*>(n->object)) return a;
    return nullptr;
  }
  CubSenarioExecutant_CL ex_;
};

TEST_F(PictureScriptTest, BimgAnchorsTheSheetTheScriptNames) {
  // The file on disk is Res/sheet.png, so the cells load only if the name is matched without
  // regard to case. The 150 is a percentage and becomes a scale of 1.5.
  ASSERT_TRUE(Run("0 OBJ BIMG 6 4 3 160 160 150 2 \"./res/SHEET.png\""));
  CubTestAnim_CL* anim = Picture();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->Anchored, 1);
  EXPECT_EQ(anim->ImageCount, 6);
  EXPECT_EQ(anim->TicksPerImage, 2);
  EXPECT_EQ(anim->Scale, 1.5);
  for (int i = 0; i < 6; ++i) EXPECT_NE(anim->Images[i], -1);
}

TEST_F(PictureScriptTest, ANameOutsideTheDataFoldersDrawsNothingLikeAMissingSheet) {
  EXPECT_TRUE(Run("0 OBJ TIMG 2 2 1 16 16 100 1 \"./Res/gone.png\""));
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->Images[0], -1);
  // A copy of the sheet beside the data folders: the kit could read it, the
  // script may not name it.
  std::filesystem::copy_file(dir() + "/Res/sheet.png", dir() + "/sheet.png");
  for (const char* outside : {"./sheet.png", "../sheet.png", "/tmp/sheet.png"}) {
    SCOPED_TRACE(outside);
    std::remove("error_v300.log");
    ASSERT_TRUE(Run(std::string("0 OBJ TIMG 2 2 1 16 16 100 1 \"") + outside + "\""));
    EXPECT_TRUE(ReadLog().empty());
    // Each Run adds another picture to the same scene, so the loop keeps the last match instead of
    // stopping at the first.
    CubTestAnim_CL* anim = nullptr;  // the newest picture
    for (auto* n = root().ObjectManager.MainList.first; n; n = n->next)
      if (auto* a = dynamic_cast<CubTestAnim_CL*>(n->object)) anim = a;
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->ImageCount, 2);
    EXPECT_EQ(anim->Images[0], -1);
    EXPECT_EQ(anim->Images[1], -1);
    for (int f = 0; f < 2; ++f) {
      anim->Update();
      kit::test::ClearCallLog();
      anim->Draw();
      for (const auto& e : kit::test::CallLog()) {
        // Calls other than DrawRotaGraph leave the -1 in place and pass; only a draw with another
        // handle fails.
        int handle = -1;
        if (e.name == "DrawRotaGraph") std::sscanf(e.args.c_str(), "%*d %*d %*f %*f %d", &handle);
        EXPECT_EQ(handle, -1) << e.name << " " << e.args;
      }
    }
  }
  // The layout is still checked for such a name.
  std::remove("error_v300.log");
  // 9 images don't fit in 4 x 2 cells, so the line ends the process although the name alone would
  // only have drawn nothing.
  EXPECT_FALSE(Run("0 OBJ TIMG 9 4 2 16 16 100 1 \"../sheet.png\""));
  EXPECT_NE(ReadLog().find("Sprite sheet layout refused: file \"../sheet.png\", 9 images"),
            std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
