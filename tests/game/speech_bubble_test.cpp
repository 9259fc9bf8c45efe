/*
 * Checks how a speech bubble stores, measures, places and draws its messages. AddMessage splits
 * the text into lines, puts the newest message in the last of five slots and refreshes the
 * bubble's size; SetAnchor then gives the screen point and distance that Draw works from. Drawing
 * is checked through the kit's call log, which DrawBubble turns back into positions, texts and
 * blend modes. The last test covers the owning object, which passes on its projected position and
 * deletes the bubble with itself.
 */
#include "Control/Sound/cub_speak_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Object/cub_obj_base.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Bubble = CubSpeakMessage_CL;

// Unused line slots are null and are skipped, so an empty message gives an empty list.
std::vector<std::string> Lines(const Bubble::Message& m) {
  std::vector<std::string> out;
  for (const char* line : m.lines)
    if (line) out.emplace_back(line);
  return out;
}

// Counts copies, not bytes: 20 copies of a two-byte character add 40 bytes.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class SpeechBubbleTest : public GameFixture {};

// The length is the number of bytes kept after the cap, which can be less than the text's own.
struct SplitCase {
  const char* name;
  std::string text;
  std::int32_t length;
  std::vector<std::string> lines;
};

// "メ" is 0x83 0x81 in code page 932: its trail byte is also a lead byte, so a
// split that looks only at the byte before the cut goes wrong.
TEST_F(SpeechBubbleTest, SplitsIntoLinesOf32BytesWithoutBreakingCharacters) {
  const std::string a = "あ", me = "メ";
  // These checks fail first if the literals are not compiled to code page 932; in UTF-8 the first
  // one would take three bytes.
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(static_cast<unsigned char>(me[1]), 0x81);
  const std::string x40(40, 'x'), x100(100, 'x');
  // A line may end a byte early to keep a character whole: "A" and 15 two-byte characters fill 31
  // bytes, and the 16th moves down. With "AA" in front, 15 characters end exactly at 32 and none
  // may move. In the capped case the lines hold 31, 32 and 32 bytes, hence a length of 95, not 96.
  const SplitCase cases[] = {
      {"40 bytes", x40, 40, {x40.substr(0, 32), x40.substr(32)}},
      {"100 bytes capped", x100, 96, {std::string(32, 'x'), std::string(32, 'x'), std::string(32, 'x')}},
      {"exactly 32", std::string(32, 'y'), 32, {std::string(32, 'y')}},
      {"split inside a character", "A" + Repeat(a, 20), 41, {"A" + Repeat(a, 15), Repeat(a, 5)}},
      {"trail byte in lead range", "AA" + Repeat(me, 20), 42, {"AA" + Repeat(me, 15), Repeat(me, 5)}},
      {"cap inside a character", "A" + Repeat(a, 50), 95,
       {"A" + Repeat(a, 15), Repeat(a, 16), Repeat(a, 16)}},
      {"empty", "", 0, {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bubble for each case; its first message already lands in slot 4, because slots fill
    // from the end.
    Bubble b;
    b.AddMessage(c.text.c_str(), 50);
    const Bubble::Message& m = b.Messages[4];
    EXPECT_EQ(m.length, c.length);
    EXPECT_EQ(Lines(m), c.lines);
    EXPECT_EQ(m.time, 50);
  }
}

// A frame count of zero or less asks for the default. The expected times fit half the length,
// rounded down, times 6: 40 bytes give 120, 7 give 18 and 1 gives 0.
TEST_F(SpeechBubbleTest, TimeFollowsTheLengthWhenNoFramesAreGiven) {
  Bubble b;
  b.AddMessage(std::string(40, 'x').c_str(), 0);
  EXPECT_EQ(b.Messages[4].time, 120);
  b.AddMessage(std::string(7, 'x').c_str(), -5);
  EXPECT_EQ(b.Messages[4].time, 18);
  // A one-byte text lasts 0 frames: it is empty at once and loses its line.
  b.AddMessage("x", 0);
  EXPECT_EQ(b.Messages[4].time, 0);
  EXPECT_TRUE(Lines(b.Messages[4]).empty());
}

TEST_F(SpeechBubbleTest, TheSixthMessagePushesTheFirstOut) {
  Bubble b;
  for (const char* t : {"one", "two", "three", "four", "five"}) b.AddMessage(t, 10);
  EXPECT_EQ(Lines(b.Messages[0]), std::vector<std::string>{"one"});
  b.AddMessage("six", 10);
  std::vector<std::string> texts;
  // at(0) throws if a message has lost its line, so an empty slot cannot pass unnoticed.
  for (const Bubble::Message& m : b.Messages) texts.push_back(Lines(m).at(0));
  EXPECT_EQ(texts, (std::vector<std::string>{"two", "three", "four", "five", "six"}));
}

TEST_F(SpeechBubbleTest, SizeComesFromTheWidestMessageAndTheLines) {
  Bubble b;
  b.Layout();
  EXPECT_EQ(b.Width, 0);
  EXPECT_EQ(b.Height, 0);
  b.AddMessage("0123456789", 10);
  b.AddMessage("abc", 10);
  // Ten bytes at 7.5 pixels make 75, and the shorter second message does not narrow it. Each
  // message takes 17 per line plus 10, so two single lines make 54.
  EXPECT_EQ(b.Width, 75);
  EXPECT_EQ(b.Height, 54);
  b.AddMessage(std::string(70, 'x').c_str(), 10);  // three lines; width stops at 32 bytes
  EXPECT_EQ(b.Width, 240);
  EXPECT_EQ(b.Height, 54 + 3 * 17 + 10);
}

// Where each line's text-coloured pass is drawn, and the blend mode set before it.
struct DrawnLine {
  int x, y;
  std::string text;
  std::string blend;
  // Compares all four members, so a wrong blend mode fails a test just as a wrong position does.
  bool operator==(const DrawnLine&) const = default;
};

class SpeechBubbleDrawTest : public SpeechBubbleTest {
 protected:
  // Replays the log in order, so each line carries the blend mode last set before it. Outline
  // passes are recognised by their colour and only counted.
  std::vector<DrawnLine> DrawBubble(Bubble& b) {
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    b.Draw();
    std::vector<DrawnLine> out;
    std::string blend;
    std::vector<std::string> outline_passes;
    for (const auto& e : kit::test::CallLog()) {
      if (e.name == "SetDrawBlendMode") blend = e.args;
      if (e.name != "DrawStringToHandle") continue;
      // Arguments are split at blanks, so a text drawn through this helper must not contain any.
      std::istringstream in(e.args);
      DrawnLine line;
      unsigned colour = 0;
      in >> line.x >> line.y >> line.text >> colour;
      if (colour == b.OutlineColour) {
        ++outlines_;
        continue;
      }
      line.blend = blend;
      out.push_back(line);
    }
    blend_after_ = blend;
    return out;
  }
  // Adds up over repeated DrawBubble calls within a test, while the blend mode below is replaced
  // by each call.
  int outlines_ = 0;
  std::string blend_after_;
};

TEST_F(SpeechBubbleDrawTest, StacksMessagesAboveTheAnchorOldestTranslucent) {
  Bubble b;
  b.AddMessage("older", 10);
  b.AddMessage(std::string(40, 'n').c_str(), 10);
  b.SetAnchor(300, 200, 5000);
  // The bubble is centred on the anchor and ends at its height: 27 for the single line and 2 * 17
  // + 10 = 44 for the split one put the top at 129.
  const int left = 300 - 240 / 2, top = 200 - (27 + 44);
  const std::vector<DrawnLine> expected = {
      {left, top, "older", "1 180"},
      {left, top + 27, std::string(32, 'n'), "0 255"},
      {left, top + 27 + 17, std::string(8, 'n'), "0 255"},
  };
  EXPECT_EQ(DrawBubble(b), expected);
  // Four outline passes for each of the three lines.
  EXPECT_EQ(outlines_, 4 * 3);
  // Draw must leave blending switched off, or whatever is drawn next would be translucent too.
  EXPECT_EQ(blend_after_, "0 255");
}

// The box is moved back inside 640 x 480. Centred on 630 it would start at 593 and end at 668, so
// its left side becomes 565; anchored at height 5 it would start at -22, so its top becomes 0.
TEST_F(SpeechBubbleDrawTest, StaysOnTheScreen) {
  struct Case {
    const char* name;
    int anchor_x, anchor_y;
    int left, top;
  };
  // One 10-byte message: 75 x 27 pixels.
  const Case cases[] = {
      {"right edge", 630, 200, 640 - 75, 200 - 27},
      {"left edge", 10, 200, 0, 200 - 27},
      {"top edge", 300, 5, 300 - 37, 0},
      {"below the screen", 300, 700, 300 - 37, 480 - 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bubble b;
    b.AddMessage("0123456789", 10);
    b.SetAnchor(c.anchor_x, c.anchor_y, 1000);
    const std::vector<DrawnLine> lines = DrawBubble(b);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, c.left);
    EXPECT_EQ(lines[0].y, c.top);
  }
}

// The limit itself still draws; one unit more draws nothing.
TEST_F(SpeechBubbleDrawTest, NothingBeyondTheFarthestDistance) {
  Bubble b;
  b.AddMessage("far", 10);
  b.SetAnchor(300, 200, Bubble::kFarthest);
  EXPECT_EQ(DrawBubble(b).size(), 1u);
  b.SetAnchor(300, 200, Bubble::kFarthest + 1);
  EXPECT_TRUE(DrawBubble(b).empty());
}

// Adds nothing of its own, so the anchoring and deletion tested below are inherited behaviour.
class Speaker : public CubObjBase_CL {};

TEST_F(SpeechBubbleTest, OwnerAnchorsItsBubbleAndDeletesIt) {
  auto* owner = new Speaker;
  owner->Init(&root(), At(100, -50, 3000), CubAngles{});
  // The owner takes over this bubble, so the test must not delete it.
  owner->SpeechBubble = new Bubble;
  owner->SpeechBubble->AddMessage("hello", 10);
  owner->Update();
  const Bubble& b = *owner->GetSpeechBubble();
  EXPECT_EQ(b.AnchorX, owner->Pose.screenX);
  EXPECT_EQ(b.AnchorY, owner->Pose.screenY);
  EXPECT_EQ(b.AnchorDistance, owner->Pose.distance);
  // Rules out a match between values that were never projected.
  EXPECT_NE(b.AnchorDistance, kCubUnprojected);

  // Copied out because the bubble is gone after the delete; the handle then failing its query
  // shows that the font was released with it.
  const int font = b.Font;
  int size = 0, thickness = 0;
  ASSERT_EQ(GetFontStateToHandle(nullptr, &size, &thickness, font), 0);
  EXPECT_EQ(size, 15);
  EXPECT_EQ(thickness, 3);
  delete owner;
  EXPECT_EQ(GetFontStateToHandle(nullptr, &size, &thickness, font), -1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
