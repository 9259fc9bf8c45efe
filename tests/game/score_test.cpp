// The score records: opening after a mission, the emblem cursor, the pages'
// key flows and what the pages draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Control/Scene/cub_score.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;

// A line of the score file: mission, score, 1 destroyed, 00:01:00.
std::string Line(int mission, int points) {
  // The columns add up to 22 digits, plus the newline and the closing null, so 32 bytes are
  // enough. Line(1, 200) gives 0100000020000001000100. The widths are minimums: a score above nine
  // digits would shift the columns after it.
  char line[32];
  std::snprintf(line, sizeof line, "%02d%09d%05d%02d%02d%02d\n", mission, points, 1, 0, 1, 0);
  return line;
}

// The score pages are reached through the director, so a key that leaves them shows up as a change
// of the director's state. The tests hand key bits straight to the page methods.
class ScoreTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    kit::test::EnableCallLog(true);
  }
  CubScore_CL& score() { return root().Director.Score; }
  CubGameDirector_CL& director() { return root().Director; }
  // Counts calls by exact name, with arguments that begin with args_start: rfind from position 0
  // can match just there. The empty default matches any arguments.
  int Count(const std::string& name, const std::string& args_start = "") {
    int n = 0;
    for (const auto& e : kit::test::CallLog())
      n += e.name == name && e.args.rfind(args_start, 0) == 0;
    return n;
  }
  // Searches the whole argument text, because the position comes before the words that are drawn.
  bool DrewText(const std::string& text) {
    for (const auto& e : kit::test::CallLog())
      if (e.name == "DrawStringToHandle" && e.args.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ScoreTest, RankTwentyOpensTheListScrolledIntoView) {
  // Twenty records of mission 1, so that rank 20 is the last.
  std::string lines;
  // The scores fall by 100 a line, so a record's rank is its place in the file. The twentieth is
  // 50000 - 1900 = 48100, the score passed in below.
  for (int i = 0; i < 20; ++i) lines += Line(1, 50000 - i * 100);
  dir_->WriteFile("score.dat", lines);
  director().SetState(CubSceneState::ScoreRecords);
  score().OpenAfterMission(1, 20, 1, 48100);
  EXPECT_EQ(score().Scroll, 92u);
  EXPECT_EQ(score().MissionsWithRecords, 1);
  score().OnKeysReleased(Bits::Decide);
  EXPECT_EQ(score().Page, 1);
  EXPECT_EQ(score().Scroll, 92u);  // the step to the list keeps it
  // Opening again works the scroll out afresh. Rank 16 needs none, so the 92 from before must not
  // stay behind.
  score().OpenAfterMission(1, 16, 1, 48100);
  EXPECT_EQ(score().Scroll, 0u);
}

// The rows of emblems are not equally long, so a step up or down is not a fixed number: 17 goes up
// by 6, 25 by 8 and 5 by 4. At an edge the cursor stays where it is and does not wrap, as with 43
// to the right or 0 to the left.
TEST_F(ScoreTest, EmblemCursorSteps) {
  const struct {
    std::int32_t from;
    std::uint32_t bits;
    std::int32_t to;
  } cases[] = {
      {17, Bits::Forward, 11},   {30, Bits::Backward, 38},  {43, Bits::SlideRight, 43},
      {2, Bits::Forward, 2},     {5, Bits::Forward, 1},     {25, Bits::Forward, 17},
      {40, Bits::Forward, 32},   {10, Bits::Backward, 14},  {36, Bits::Backward, 36},
      {0, Bits::SlideLeft, 0},   {7, Bits::SlideLeft, 6},   {12, Bits::SlideRight, 13},
      // Up and down win over left and right.
      {20, Bits::Backward | Bits::SlideRight, 28},
  };
  for (const auto& c : cases) {
    score().EmblemCursor = c.from;
    // Each move leaves a delay of 3 behind, so it is cleared to start the cases alike. The delay
    // is set even when the cursor could not move.
    score().KeyDelay = 0;
    score().MoveEmblemCursor(c.bits);
    EXPECT_EQ(score().EmblemCursor, c.to) << c.from << " " << c.bits;
    EXPECT_EQ(score().KeyDelay, 3);
  }
}

TEST_F(ScoreTest, DescriptionWindowWaitsForTheRowsToSettle) {
  director().SetState(CubSceneState::ScoreRecords);
  score().OpenAfterMission(1, 0, 1, 0);
  std::vector<int> shown;
  for (int frame = 1; frame <= 13; ++frame) {
    score().Update();
    // Cleared between Update and Draw, so a box found in the log was drawn in this very frame.
    kit::test::ClearCallLog();
    score().Draw();
    if (Count("DrawBox", "355 80 620 230") > 0) shown.push_back(frame);
  }
  EXPECT_EQ(shown, (std::vector<int>{13}));
  // The window appears in the frame where the slide has run down to 0.
  EXPECT_EQ(score().SlideA, 0u);
}

TEST_F(ScoreTest, EmblemPageOfAMissionWithoutABlockDrawsNoRows) {
  director().SetState(CubSceneState::ScoreRecords);
  // Missions 1 and 14 are the ends of the range that has emblems, and 0 and 15 lie just outside
  // it. Outside, the background is the one picture drawn, with no read past the blocks.
  const struct {
    std::int32_t mission;
    int pictures;
  } cases[] = {{1, 44}, {14, 44}, {0, 0}, {15, 0}};
  for (const auto& c : cases) {
    score().OpenAfterMission(c.mission, 0, 1, 0);
    kit::test::ClearCallLog();
    score().Draw();
    // The background, then one picture per emblem shown.
    EXPECT_EQ(Count("DrawGraph"), 1 + c.pictures) << c.mission;
  }
}

TEST_F(ScoreTest, EmptyListFromTheTitle) {
  director().SetState(CubSceneState::ScoreRecords);
  score().OpenFromTitle();
  EXPECT_EQ(score().Page, 2);
  kit::test::ClearCallLog();
  score().Draw();
  EXPECT_TRUE(DrewText("NO SCORE DATA."));
  // With no missions listed there is nothing to go into, so Decide stays on the page.
  score().OnKeysReleased(Bits::Decide);
  EXPECT_EQ(score().Page, 2);
  // Set by hand, because Decide cannot lead here from an empty list.
  score().Page = 1;
  score().OnKeysReleased(Bits::Decide);
  score().OnKeysReleased(Bits::Cancel);
  EXPECT_EQ(score().Page, 1);
  score().Page = 2;
  score().OnKeysReleased(Bits::Cancel);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);
}

TEST_F(ScoreTest, TitleFlowDrillsIntoTheMissionUnderTheCursor) {
  // The tutorial's run heads the list and is never listed.
  dir_->WriteFile("score.dat", Line(0, 100) + Line(0, 90) + Line(1, 200) + Line(12, 300));
  director().SetState(CubSceneState::ScoreRecords);
  score().OpenFromTitle();
  // Missions 1 and 12 count. The two tutorial lines do not, although they come first in the file.
  EXPECT_EQ(score().MissionsWithRecords, 2);
  score().FrameCounter = 5;
  score().OnKeysPressed(Bits::Backward);
  // The cursor counts entries of the list, not mission numbers: entry 1 is the second mission with
  // records, which is 12.
  EXPECT_EQ(score().MissionCursor, 1);
  score().OnKeysReleased(Bits::Decide);
  EXPECT_EQ(score().Page, 1);
  EXPECT_EQ(score().ShownMission, 12);
  score().OnKeysReleased(Bits::Decide);
  EXPECT_EQ(score().Page, 0);
  score().OnKeysReleased(Bits::Cancel);
  EXPECT_EQ(score().Page, 1);
  score().OnKeysReleased(Bits::Decide);
  // When opened from the title, the order is 2, 1, 0, and Decide on page 0 goes back to the title.
  score().OnKeysReleased(Bits::Decide);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);
}

// After a mission the pages run the other way, from 0 to 2. Cancel goes back a page but does
// nothing on page 0, so the player leaves by Decide on page 2. Where that leads depends on mission
// and result: clearing mission 11 gives the ending, failing it the mission selection.
TEST_F(ScoreTest, AfterAMissionDecideStepsThroughThePagesAndLeaves) {
  const struct {
    std::uint8_t cleared;
    std::int32_t mission, state;
  } cases[] = {{1, 4, CubSceneState::MissionSelect},
               {1, 11, CubSceneState::Ending},
               {0, 11, CubSceneState::MissionSelect}};
  dir_->WriteFile("senario/Senario90000.sen", "");
  for (const auto& c : cases) {
    // The row before ended in another state, so the score state is entered again first.
    director().SetState(CubSceneState::ScoreRecords);
    director().MissionNumber = static_cast<std::uint8_t>(c.mission);
    score().OpenAfterMission(c.mission, 1, c.cleared, 100);
    score().OnKeysReleased(Bits::Cancel);
    EXPECT_EQ(score().Page, 0);
    score().OnKeysReleased(Bits::Decide);
    score().OnKeysReleased(Bits::Decide);
    EXPECT_EQ(score().Page, 2);
    score().OnKeysReleased(Bits::Cancel);
    EXPECT_EQ(score().Page, 1);
    score().OnKeysReleased(Bits::Decide);
    score().OnKeysReleased(Bits::Decide);
    EXPECT_EQ(director().GetState(), c.state) << c.mission << " " << int{c.cleared};
  }
}

TEST_F(ScoreTest, BackgroundAfterAMission) {
  // The two rows for mission 5 differ in rank alone and show the limit: rank 3 still gets the
  // first picture and rank 4 the second.
  const struct {
    std::int32_t mission, rank, cleared, total, kind;
    const char* picture;
  } cases[] = {
      {12, 1, 1, 7999, 0, "./Res/images/record_survival01.jpg"},
      {13, 1, 1, 20000, 4, "./Res/images/record_survival05.jpg"},
      {5, 3, 1, 100, 0, "./Res/images/record_bg02a.jpg"},
      {5, 4, 1, 100, 0, "./Res/images/record_bg02b.jpg"},
      {2, 0, 1, 100, 4, "./Res/images/record_bg05.jpg"},
      {10, 255, 1, 100, 5, "./Res/images/record_bg04b.jpg"},
      {9, 1, 0, 100, 0, "./Res/images/record_bg03b.jpg"},
      {1, 1, 1, 100, 5, "./Res/images/record_bg06.jpg"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(CubScore_CL::AfterMissionBackground(c.mission, c.rank, c.cleared, c.total, c.kind),
                 c.picture)
        << c.mission << " " << c.rank;
}

TEST_F(ScoreTest, OutlinedNumberIsCentredAtSixPixelsACharacter) {
  kit::test::ClearCallLog();
  score().DrawOutlinedNumber(100, 50, 1234, 0xffffff, "pts");
  // Seven characters: the left edge at 100 + 1 - 21; four outline copies first.
  EXPECT_EQ(Count("DrawStringToHandle", "80 50 1234pts"), 1);
  // The fifth call is the number itself. It is the one drawn at exactly 80 50, as the outline
  // copies are shifted off that spot.
  EXPECT_EQ(Count("DrawStringToHandle"), 5);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
