// The widget toolkit: the chunked pointer list, the box model, text wrapping
// and the scrolling list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/common_array.h"
#include "gui/gui_container.h"
#include "gui/gui_container_list.h"
#include "gui/gui_list.h"
#include "gui/gui_text.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Distinct non-null pointers standing for the stored objects.
struct Ptrs {
  int cells[100] = {};
  // Only the addresses are compared, never the ints behind them; an index has to stay below 100.
  void* operator[](int n) { return &cells[n]; }
};

// Counts along the chain instead of asking the array. An empty array still has its first chunk, so
// the result is at least 1.
int Chunks(const CommonArray_CL& a) {
  int n = 0;
  for (const CommonArray_CL::Chunk* c = a.FirstChunk(); c; c = c->next) ++n;
  return n;
}

// Count agrees with every stored pointer, in order.
std::vector<void*> Contents(const CommonArray_CL& a) {
  std::vector<void*> out;
  // Get takes a position among the stored pointers, not a slot number, so holes do not appear in
  // the result.
  for (std::uint32_t i = 0; i < a.Count(); ++i) out.push_back(a.Get(i));
  return out;
}

TEST(CommonArray, ChunksHolesAndTheirCounts) {
  struct Case {
    const char* name;
    std::function<void(CommonArray_CL&, Ptrs&)> run;
  };
  const Case cases[] = {
      {"31 adds open a second chunk; Pop takes the 31st and frees it",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 31; ++i) a.Add(p[i]);
         // A chunk has 30 slots, so the 31st pointer needs a chunk of its own.
         EXPECT_EQ(Chunks(a), 2);
         EXPECT_EQ(a.FirstChunk()->count, 30);
         EXPECT_EQ(a.TailChunk()->slots[0], p[30]);
         EXPECT_EQ(a.Pop(), p[30]);
         EXPECT_EQ(Chunks(a), 1);
         EXPECT_EQ(a.TailChunk(), a.FirstChunk());
         EXPECT_EQ(a.Count(), 30u);
       }},
      {"insert at 0 of a full first chunk moves all 30 into a new chunk after it",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 30; ++i) a.Add(p[i]);
         // With no hole to shift into, the old contents move as one block and the new pointer has
         // the first chunk to itself, with 29 slots free.
         a.Insert(0, p[50]);
         ASSERT_EQ(Chunks(a), 2);
         EXPECT_EQ(a.FirstChunk()->count, 1);
         EXPECT_EQ(a.FirstChunk()->slots[0], p[50]);
         EXPECT_EQ(a.FirstChunk()->next->count, 30);
         EXPECT_EQ(a.TailChunk(), a.FirstChunk()->next);
         std::vector<void*> want = {p[50]};
         for (int i = 0; i < 30; ++i) want.push_back(p[i]);
         EXPECT_EQ(Contents(a), want);
       }},
      {"Remove(0) of three leaves a hole; the next Add goes above the last used slot",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 3; ++i) a.Add(p[i]);
         EXPECT_EQ(a.Remove(0), p[0]);
         // Position 0 now means slot 1, because reading skips the hole.
         EXPECT_EQ(a.Get(0), p[1]);
         a.Add(p[3]);
         // Add leaves the hole unused: filling it would put the newest pointer in front of older
         // ones.
         EXPECT_EQ(a.FirstChunk()->slots[0], nullptr);
         EXPECT_EQ(a.FirstChunk()->slots[3], p[3]);
         EXPECT_EQ(Contents(a), (std::vector<void*>{p[1], p[2], p[3]}));
       }},
      {"a tail chunk emptied by Remove leaves the chain; Pop then returns the last pointer",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 31; ++i) a.Add(p[i]);
         EXPECT_EQ(a.Remove(30), p[30]);
         EXPECT_EQ(Chunks(a), 1);
         // The tail has to fall back to the first chunk once the second is gone, or Pop and the
         // Add below would use a chunk that has left the chain.
         EXPECT_EQ(a.Pop(), p[29]);
         EXPECT_EQ(a.Count(), 29u);
         a.Add(p[60]);
         EXPECT_EQ(a.Get(29), p[60]);
       }},
      {"a middle chunk emptied by Remove leaves the chain and the order holds",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 30; ++i) a.Add(p[i]);
         a.Insert(0, p[50]);  // first: p50; second: p0..p29
         a.Add(p[51]);        // third chunk
         ASSERT_EQ(Chunks(a), 3);
         // Each removal moves the next pointer of the middle chunk up to position 1, so the same
         // index empties it from front to back.
         for (int i = 0; i < 30; ++i) a.Remove(1);
         EXPECT_EQ(Chunks(a), 2);
         EXPECT_EQ(Contents(a), (std::vector<void*>{p[50], p[51]}));
         EXPECT_EQ(a.Pop(), p[51]);
         EXPECT_EQ(a.Pop(), p[50]);
         EXPECT_EQ(a.Pop(), nullptr);
       }},
      {"an insert before a hole shifts only up to the hole",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 3; ++i) a.Add(p[i]);
         a.Remove(1);
         // p[0] moves from slot 0 into the hole at slot 1, and p[2] stays in slot 2. The shift
         // ends there, so no second chunk is needed.
         a.Insert(0, p[9]);
         EXPECT_EQ(Chunks(a), 1);
         EXPECT_EQ(a.FirstChunk()->slots[1], p[0]);
         EXPECT_EQ(Contents(a), (std::vector<void*>{p[9], p[0], p[2]}));
       }},
      {"positions past the end: Get and Remove give null, Insert appends",
       [](CommonArray_CL& a, Ptrs& p) {
         a.Add(p[0]);
         EXPECT_EQ(a.Get(1), nullptr);
         EXPECT_EQ(a.Remove(5), nullptr);
         a.Insert(7, p[1]);
         EXPECT_EQ(Contents(a), (std::vector<void*>{p[0], p[1]}));
       }},
      {"Clear frees every chunk after the first",
       [](CommonArray_CL& a, Ptrs& p) {
         for (int i = 0; i < 70; ++i) a.Add(p[i]);
         // 70 pointers fill two chunks of 30 and leave 10 in a third.
         EXPECT_EQ(Chunks(a), 3);
         a.Clear();
         EXPECT_EQ(Chunks(a), 1);
         EXPECT_EQ(a.Count(), 0u);
         EXPECT_EQ(a.Pop(), nullptr);
         // Landing in slot 0 of the first chunk proves that both the tail and the next free slot
         // were reset.
         a.Add(p[1]);
         EXPECT_EQ(a.FirstChunk()->slots[0], p[1]);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommonArray_CL a;
    Ptrs p;
    c.run(a, p);
  }
}

TEST(CommonArray, CountsThatDisagreeWithTheSlotsAreAFatalReport) {
  // A fatal report normally ends the process. Throwing from the handler turns that into something
  // the test can catch, and clearing the last report keeps an earlier one from passing as this
  // one.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  CubLastFatalReport() = {};
  CommonArray_CL a;
  Ptrs p;
  for (int i = 0; i < 3; ++i) a.Add(p[i]);
  const_cast<CommonArray_CL::Chunk*>(a.FirstChunk())->slots[2] = nullptr;  // a count of 3 over two pointers
  // The count promises a third pointer but the slots hold two, so the search for position 2 runs
  // out.
  EXPECT_THROW(a.Get(2), CubProcessEnded);
  EXPECT_EQ(CubLastFatalReport().source, "gui/common_array");
  SetCubEndProcessHandler(nullptr);
  // The slot gets its pointer back so that the count is right again by the time the array is
  // destroyed.
  const_cast<CommonArray_CL::Chunk*>(a.FirstChunk())->slots[2] = p[2];
}

class GuiTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The size of 16 matters later: the list tests work out their row heights from it.
    font_ = CreateFontToHandle(nullptr, 16, 1);
    ASSERT_NE(font_, -1);
  }
  int Calls(const char* name) {
    int n = 0;
    for (const auto& e : kit::test::CallLog()) n += e.name == name;
    return n;
  }
  // The lines of a text wrapped in a box `width` pixels wide.
  std::vector<std::string> Wrap(const std::string& text, int width, std::uint8_t word_wrap = 1) {
    GuiText_CL t;
    t.Clear();
    t.SetText(text.c_str());
    t.SetFont(font_);
    t.WordWrap = word_wrap;
    t.Width = width;
    // Tall enough that only the width limits the text.
    t.Height = 400;
    t.Layout();
    return t.Lines();
  }
  int font_ = -1;
};

// Padding is given as vertical, then horizontal, and counts on both sides like the border. The
// width would come to 20 - 6 - 16 = -2 and the height to 10 - 6 - 8 = -4; both are held at 0, so
// callers need not handle negative sizes.
TEST_F(GuiTest, InnerSizesNeverGoBelowZero) {
  GuiObject_CL o;
  EXPECT_EQ(o.GetInnerWidth(), 0);
  o.Width = 20;
  o.Height = 10;
  o.SetBorderWidth(3);
  o.SetPadding(4, 8);
  EXPECT_EQ(o.GetInnerWidth(), 0);   // 20 - 6 - 16
  EXPECT_EQ(o.GetInnerHeight(), 0);  // 10 - 6 - 8
  o.Width = 100;
  EXPECT_EQ(o.GetInnerWidth(), 100 - 6 - 16);
}

TEST_F(GuiTest, TheTopBorderColourSwitchesTheWholeBorder) {
  kit::test::EnableCallLog(true);
  GuiObject_CL o;
  o.Width = 50;
  o.Height = 30;
  o.SetBorderWidth(2);
  // The top colour is 0 while the other three are set, and still no edge is drawn: the top colour
  // decides for all four.
  o.SetBorderColor(0, GetColor(255, 0, 0), GetColor(0, 255, 0), GetColor(0, 0, 255));
  o.Draw();
  EXPECT_EQ(Calls("DrawTriangle"), 0);
  EXPECT_EQ(Calls("DrawBox"), 0);  // no background either
  // Without this the counts below would include the calls of the first Draw.
  kit::test::ClearCallLog();
  o.BorderColorTop = GetColor(9, 9, 9);
  o.BackgroundColor = GetColor(1, 2, 3);
  o.Draw();
  EXPECT_EQ(Calls("DrawTriangle"), 8);
  EXPECT_EQ(Calls("DrawBox"), 1);
}

// The extent is measured from 0 and not from the leftmost child: 10 + 20 = 30 wide and 30 + 5 = 35
// high. The child is allocated here and handed over, so the test neither deletes it nor uses it
// after Clear.
TEST_F(GuiTest, AContainerOwnsItsChildrenAndItsExtentStartsAtZero) {
  GuiContainer_CL c;
  c.Width = 200;
  c.Height = 100;
  auto* a = new GuiObject_CL();
  a->X = 10;
  a->Width = 20;
  a->Y = 30;
  a->Height = 5;
  // The layout must be valid first, or the loss of validity after AddChild would prove nothing.
  c.Layout();
  EXPECT_TRUE(c.IsLayoutValid());
  c.AddChild(a);
  EXPECT_FALSE(c.IsLayoutValid());  // new content is laid out on the next Draw
  EXPECT_EQ(c.GetExtentWidth(), 30);
  EXPECT_EQ(c.GetExtentHeight(), 35);
  EXPECT_EQ(a->Parent, &c);
  c.Clear();
  EXPECT_EQ(c.ChildCount(), 0u);
}

TEST_F(GuiTest, TextWrapping) {
  // The box widths are measured with the loaded font, so the expected breaks do not rest on fixed
  // pixel sizes.
  const int narrow = GetDrawStringWidthToHandle("abcd", 4, font_);
  const int one_word = GetDrawStringWidthToHandle("aaaa b", 6, font_);
  const struct {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"backslash n ends a line", "ab\\ncd", 400, {"ab", "cd"}},
      {"backslash N too", "ab\\Ncd", 400, {"ab", "cd"}},
      {"backslash x stays, backslash included", "ab\\xcd", 400, {"ab\\xcd"}},
      {"CR LF, CR and LF end lines", "ab\r\ncd\ref\ngh", 400, {"ab", "cd", "ef", "gh"}},
      {"a run without spaces breaks at the last character that fits", "abcdabcd", narrow, {"abcd", "abcd"}},
      {"with spaces it breaks after the last space that fits", "aaaa bbbb", one_word, {"aaaa ", "bbbb"}},
      {"the next line does not begin with a space", "aaaa bbbb", narrow, {"aaaa", "bbbb"}},
      {"a character wider than the box gets a line of its own", "WW", 1, {"W", "W"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wrap(c.text, c.width), c.lines);
  }
}

// Covers the line breaking at many widths, with and without word wrap, by rules that must hold
// wherever the breaks fall rather than by fixed expected lines.
TEST_F(GuiTest, TwoByteCharactersNeverSplitAndNoLineStartsWithASpace) {
  // "あいうえお" and spaces, in code page 932, in boxes of several widths.
  const std::string kana = "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8 \x82\xA0\x82\xA2 a b \x82\xA4";
  for (int width = 10; width <= 120; width += 7) {
    for (std::uint8_t word_wrap : {0, 1}) {
      SCOPED_TRACE(width);
      std::string joined;
      for (const std::string& line : Wrap(kana, width, word_wrap)) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line[0], ' ');
        // Walk the line by characters: a lead byte always has its second byte.
        for (size_t i = 0; i < line.size(); ++i)
          if (GuiIsLeadByte(static_cast<unsigned char>(line[i]))) {
            ASSERT_LT(i + 1, line.size()) << "split character";
            // The second byte is skipped because its value can itself lie in the lead byte range.
            ++i;
          }
        joined += line;
      }
      std::string no_spaces_in = kana, no_spaces_out = joined;
      // Erasing single bytes cannot damage a character: in code page 932 a second byte starts at
      // 0x40, so it is never a space.
      std::erase(no_spaces_in, ' ');
      std::erase(no_spaces_out, ' ');
      EXPECT_EQ(no_spaces_out, no_spaces_in);  // nothing lost but spaces at line starts
    }
  }
}

class ListTest : public GuiTest {
 protected:
  // A list of `items` one-line items whose content is `over` pixels taller
  // than its inner height.
  void Build(int items, int over) {
    list_.ItemFont = font_;
    for (int i = 0; i < items; ++i) list_.AddItem(nullptr, "row");
    list_.Width = 200;
    // Each row is the font size plus 2, which makes 18 pixels.
    const int extent = items * (16 + 2);
    // For 10 rows and an overflow of 50 this is 180 - 50 + 10 = 140, of which 130 remain inside. A
    // negative overflow makes the box taller than its content.
    list_.Height = extent - over + 1 + 1 + 4 + 4;  // borders and padding
    list_.Layout();
    ASSERT_EQ(list_.GetExtentHeight(), extent);
  }
  GuiList_CL list_;
};

// Scroll is 0 at the top and goes negative as the content moves up, down to minus the overflow.
// One step is 10 pixels, so 20 steps would reach -200 without the limit.
TEST_F(ListTest, AnOverflowingListScrollsWithinItsOverflow) {
  Build(10, 50);
  for (int i = 0; i < 20; ++i) {
    list_.ScrollDown();
    EXPECT_GE(list_.Scroll, -50);
    EXPECT_LE(list_.Scroll, 0);
  }
  EXPECT_EQ(list_.Scroll, -50);
  list_.ScrollUp();
  EXPECT_EQ(list_.Scroll, -40);
  for (int i = 0; i < 20; ++i) list_.ScrollUp();
  EXPECT_EQ(list_.Scroll, 0);
}

TEST_F(ListTest, AListThatFitsNeverScrolls) {
  Build(3, -20);
  list_.ScrollDown();
  EXPECT_EQ(list_.Scroll, 0);
  list_.Select(2);
  EXPECT_EQ(list_.Scroll, 0);
}

// Without wrapping the selection stops at the last row; with it, next and previous join the two
// ends. An index past the end selects the last row, and an empty list stays at 0 whatever is asked
// of it.
TEST_F(ListTest, SelectionMoves) {
  Build(3, 0);
  list_.Select(2);
  list_.SelectNext();
  EXPECT_EQ(list_.GetSelected(), 2);  // the last stays
  list_.WrapSelection = 1;
  list_.SelectNext();
  EXPECT_EQ(list_.GetSelected(), 0);
  list_.SelectPrevious();
  EXPECT_EQ(list_.GetSelected(), 2);
  list_.Select(99);
  EXPECT_EQ(list_.GetSelected(), 2);
  GuiList_CL empty;
  empty.Select(5);
  EXPECT_EQ(empty.GetSelected(), 0);
  empty.SelectNext();
  EXPECT_EQ(empty.GetSelected(), 0);
}

TEST_F(ListTest, SelectingAnItemBelowTheViewScrollsItIntoView) {
  Build(10, 50);
  // Row 7 (126..144) sticks out of the 130-pixel view: its bottom edge comes
  // into view, not only its top.
  const int view = list_.GetInnerHeight(), row = 16 + 2;
  ASSERT_EQ(view, 130);
  ASSERT_LT(7 * row, view);
  list_.Select(7);
  // Row 7 ends at 8 * 18 = 144, so the content moves up by 14, just enough to show its bottom
  // edge. Row 9 ends at 180 and needs the full 50.
  EXPECT_EQ(list_.Scroll, view - 8 * row);
  list_.Select(9);
  EXPECT_EQ(list_.Scroll, -50);
  // In the other direction the top edge decides, which brings the list back to 0.
  list_.Select(0);
  EXPECT_EQ(list_.Scroll, 0);
}

TEST_F(GuiTest, AContainerListLaysOutItsWidgetsAndAddingOneForcesANewLayout) {
  GuiContainerList_CL list;
  list.Clear();
  list.Width = 300;
  list.Height = 200;
  auto* a = new GuiContainer_CL();
  a->Height = 28;
  list.AddWidgetItem(nullptr, a);
  list.Layout();
  // The list sets the width of its widgets but keeps the height each one came with.
  EXPECT_EQ(a->Width, list.GetInnerWidth());
  auto* b = new GuiContainer_CL();
  b->Height = 10;
  list.AddWidgetItem(nullptr, b);
  EXPECT_FALSE(list.IsLayoutValid());
  // No Layout call follows the second add, yet the sizes are up to date when read: b starts below
  // a at 28, and 28 + 10 gives 38.
  EXPECT_EQ(list.GetExtentHeight(), 38);
  EXPECT_EQ(b->Y, 28);
  EXPECT_EQ(b->Parent, &list);
  // The last widget leaves the list although null is returned, so the caller gets nothing to
  // delete and must not use b any more.
  EXPECT_EQ(list.PopItem(), nullptr);
  EXPECT_EQ(list.WidgetCount(), 1u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
