// The factory's texture cache, the building blocks of the recipes and the two
// picture loaders.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Textures/cub_texture_recipes.h"
#include "kit/internal.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A pixel that tells where in its picture it sits.
std::uint32_t Marker(int x, int y) {
  // Bits 12 and up hold x, the low 12 bits y, so Marker(2, 2) is 0x802002. Values stay distinct
  // for x below 2048 and y below 4096. The fixed top bit keeps a marker from being 0, which the
  // block test uses for a pixel it doesn't check.
  return 0x800000u | (static_cast<std::uint32_t>(x) << 12) | static_cast<std::uint32_t>(y);
}

void WritePicture(const std::string& path, int w, int h) {
  // A bare name such as a.bmp has no parent folder, so there is nothing to create.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  // The pixels are written with the top byte set, while the tests compare what GraphPixel returns
  // with the bare Marker.
  kit::detail::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Row(y)[x] = 0xFF000000u | Marker(x, y);
  ASSERT_TRUE(kit::detail::WritePng(path, image)) << path;
}

// Counted before and after a load, this shows whether a temporary handle was left behind.
int LiveGraphs() {
  int n = 0;
  kit::detail::Graphs().ForEach([&](int, const kit::detail::Graph&) { ++n; });
  return n;
}

// Lists the names asked for, found or not, in call order since the log was last cleared. A missing
// .bmp therefore appears with its .png and .jpg tries.
std::vector<std::string> LoadedNames() {
  std::vector<std::string> names;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "LoadGraph") names.push_back(e.args);
  return names;
}

std::string ReadLog() {
  std::ifstream in("error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TextureCacheTest : public FactoryFixture {
 protected:
  int Nodes() const {
    // Counts by walking the list from its head, so it also shows that the nodes are linked.
    int n = 0;
    for (auto* node = root_->ObjectFactory.CacheHead; node; node = node->next) ++n;
    return n;
  }
  // Expects the call to end the process with the report at the line.
  template <typename F>
  void ExpectFatal(F&& call, const std::string& message, int line) {
    // The exception carries control out of the fatal path and back to the test. The handler is in
    // place only for this one call.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(call(), CubProcessEnded);
    SetCubEndProcessHandler(nullptr);
    // Searched rather than compared as a whole, since the log may still hold the reports of
    // earlier cases.
    const std::string log = ReadLog();
    EXPECT_NE(
        log.find("Control/cub_object_factory " + std::to_string(line) + "\n" + message + "\n"),
        std::string::npos)
        << log;
  }
};

// ---- LoadGraphWithFallback ----

struct FallbackCase {
  const char* name;
  std::vector<const char*> files;  // present, each of its own width
  const char* request;
  int width;  // of the picture loaded, 0 for none
  std::vector<const char*> tried;
};

TEST_F(TextureCacheTest, LoadGraphWithFallbackRetriesOnlyLowerCaseBmpNames) {
  // The order of tries is bmp, png, jpg, and it stops at the first hit. A retry needs a lower-case
  // bmp ending with more in front of it: A.BMP and the bare name bmp get one try each.
  const FallbackCase cases[] = {
      {"found at once", {"a.bmp"}, "a.bmp", 1, {"a.bmp"}},
      {"png behind bmp", {"a.png"}, "a.bmp", 2, {"a.bmp", "a.png"}},
      {"jpg behind bmp", {"a.jpg"}, "a.bmp", 3, {"a.bmp", "a.png", "a.jpg"}},
      {"png before jpg", {"a.png", "a.jpg"}, "a.bmp", 2, {"a.bmp", "a.png"}},
      {"nothing at all", {}, "a.bmp", 0, {"a.bmp", "a.png", "a.jpg"}},
      {"capitals get no retry", {"a.png"}, "A.BMP", 0, {"A.BMP"}},
      {"png gets no retry", {"a.jpg"}, "a.png", 0, {"a.png"}},
      {"three characters", {}, "bmp", 0, {"bmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by the case before would be found and change both the width and the list of
    // tries.
    for (const char* old : {"a.bmp", "a.png", "a.jpg"}) std::remove(old);
    // Width tells the files apart; the kit reads PNG bytes under any name.
    for (const char* f : c.files) {
      const std::string s = f;
      // bmp files are 1 wide, png 2 and jpg 3, which are the widths the cases expect.
      WritePicture(s, s.ends_with("bmp") ? 1 : s.ends_with("png") ? 2 : 3, 1);
    }
    kit::test::ClearCallLog();
    const int handle = LoadGraphWithFallback(c.request);
    int w = 0, h = 0;
    if (c.width == 0) {
      EXPECT_EQ(handle, -1);
    } else {
      ASSERT_EQ(GetGraphSize(handle, &w, &h), 0);
      EXPECT_EQ(w, c.width);
    }
    // The whole list is compared, so a try too many fails as well: with both a.png and a.jpg
    // present, a.jpg must not be asked for.
    EXPECT_EQ(LoadedNames(), std::vector<std::string>(c.tried.begin(), c.tried.end()));
  }
}

// ---- LoadGraphGrid ----

TEST_F(TextureCacheTest, LoadGraphGridCutsTilesRowByRowAndDropsTheSource) {
  WritePicture("grid.png", 6, 4);  // 3 x 2 tiles of 2 x 2
  const int before = LiveGraphs();
  int tiles[6];
  LoadGraphGrid("grid.png", 6, 3, 2, 2, 2, tiles);
  EXPECT_EQ(LiveGraphs(), before + 6);  // the source handle is gone
  // Tile r * 3 + c starts at pixel (c * 2, r * 2). Tile 4, in row 1 and column 1, must begin with
  // Marker(2, 2).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(kit::test::GraphPixel(tiles[r * 3 + c], 0, 0), Marker(c * 2, r * 2));
}

TEST_F(TextureCacheTest, LoadGraphGridOfAMissingPictureFillsMinusOne) {
  const int before = LiveGraphs();
  // Filled with 7 so that each -1 found later must have been written by the call.
  int tiles[4] = {7, 7, 7, 7};
  LoadGraphGrid("missing.bmp", 4, 2, 2, 8, 8, tiles);
  for (int t : tiles) EXPECT_EQ(t, -1);
  EXPECT_EQ(LiveGraphs(), before);
  // The fallback still ran its three tries.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"missing.bmp", "missing.png", "missing.jpg"}));
}

TEST_F(TextureCacheTest, LoadGraphGridWithNoColumnsWritesNothing) {
  WritePicture("grid.png", 4, 4);
  int tiles[2] = {7, 7};
  // The picture exists, so it is the column count of 0 alone that leaves the array as it was.
  LoadGraphGrid("grid.png", 2, 0, 2, 2, 2, tiles);
  EXPECT_EQ(tiles[0], 7);
  EXPECT_EQ(tiles[1], 7);
}

// ---- the cache ----

constexpr CubTextureStep kOnePicture[] = {CubPictureStep({.text = "./res/texture/one.bmp"})};
// A range includes both ends: variants 2 and 7 take v2.bmp, and 100 takes v100.bmp. Variants that
// match no rule, such as 8, -1 or 101, fall back to the step's own text.
constexpr CubVariantFile kVariantRules[] = {
    {CubVariants(2, 7), "./res/texture/v2.bmp"},
    {CubVariants(100), "./res/texture/v100.bmp"},
};
constexpr CubTextureStep kByVariant[] = {
    CubPictureStep({.text = "./res/texture/v0.bmp", .byVariant = kVariantRules})};
// Each entry gives the first and last group it serves, then its steps.
constexpr CubTextureRecipe kCacheRecipes[] = {
    {900001, 900001, kOnePicture},
    {900010, 900012, kOnePicture},  // one recipe, three groups
    {900020, 900020, kByVariant},
};

TEST_F(TextureCacheTest, AGroupIsLoadedOnceAndServedFromTheCache) {
  CubScopedTextureRecipes recipes(kCacheRecipes);
  // No file is written for this recipe, so the group holds a single -1. The pointer to it is still
  // not null, which sets a failed picture apart from a group without a recipe.
  const int* first = factory().GetTextures(900001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &factory().Handles[0]);
  EXPECT_EQ(factory().GetTextures(900001), first);
  EXPECT_EQ(factory().HandleCount, 1u);
  EXPECT_EQ(LoadedNames().size(), 3u);  // one picture, with its two fallbacks
  EXPECT_EQ(Nodes(), 1);
}

TEST_F(TextureCacheTest, GroupsSharingARecipeAreCachedEachOnItsOwn) {
  CubScopedTextureRecipes recipes(kCacheRecipes);
  const int* a = factory().GetTextures(900010);
  const int* b = factory().GetTextures(900012);
  // The second group loads its own copy of the picture right after the first, though both come
  // from one recipe entry.
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(Nodes(), 2);
}

TEST_F(TextureCacheTest, AGroupWithoutRecipeYieldsNullAndOneNode) {
  // The miss is cached too: the first request adds a node, and the second finds it and adds none.
  EXPECT_EQ(factory().GetTextures(900099), nullptr);
  EXPECT_EQ(Nodes(), 1);
  EXPECT_EQ(factory().GetTextures(900099), nullptr);
  EXPECT_EQ(Nodes(), 1);
  EXPECT_EQ(factory().HandleCount, 0u);
  EXPECT_TRUE(LoadedNames().empty());
}

TEST_F(TextureCacheTest, FlushEmptiesTheTableFromSevenHundredHandles) {
  WritePicture("keep.png", 1, 1);
  struct Case {
    std::uint32_t loaded;
    bool force;
    bool emptied;
  } cases[] = {{699, false, false}, {700, false, true}, {1, true, true}, {0, false, false}};
  CubScopedTextureRecipes recipes(kCacheRecipes);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loaded << (c.force ? " forced" : ""));
    // Each case starts from an empty table and an empty list, whatever the case before left
    // behind.
    factory().FlushTextures(true);
    if (c.loaded > 0) {
      factory().GetTextures(900001);  // one node, one handle
      // Slot 0 comes from the group, slot 1 is a real picture and the rest are -1, so 700 handles
      // need only one file.
      if (c.loaded > 1) factory().PushTexture(LoadGraph("keep.png", 0));
      for (std::uint32_t i = 2; i < c.loaded; ++i) factory().PushTexture(-1);
    }
    // Any value but 1 would do. The flush must set the counter back to 1 even when it keeps the
    // textures, as with 699 handles.
    factory().NextObjectId = 9;
    factory().FlushTextures(c.force);
    EXPECT_EQ(factory().NextObjectId, 1);
    if (c.emptied) {
      EXPECT_EQ(factory().HandleCount, 0u);
      EXPECT_EQ(factory().CacheHead, nullptr);
      EXPECT_EQ(factory().CacheTail, nullptr);
      // The slots themselves must be zeroed, not just the count.
      EXPECT_TRUE(std::all_of(factory().Handles.begin(), factory().Handles.end(),
                              [](int h) { return h == 0; }));
    } else {
      EXPECT_EQ(factory().HandleCount, c.loaded);
      // A flush that keeps the handles must keep the node that points at them as well.
      EXPECT_EQ(Nodes(), c.loaded > 0 ? 1 : 0);
    }
    if (c.loaded > 1) {
      int w = 0, h = 0;
      EXPECT_EQ(GetGraphSize(factory().Handles[1], &w, &h) == 0, !c.emptied);
    }
  }
}

TEST_F(TextureCacheTest, TheInputsAtTheFirstRequestChooseUntilAForcedFlush) {
  CubScopedTextureRecipes recipes(kCacheRecipes);
  struct Case {
    std::int32_t variant;
    const char* file;
  } cases[] = {{0, "./res/texture/v0.bmp"},  {2, "./res/texture/v2.bmp"},
               {7, "./res/texture/v2.bmp"},  {100, "./res/texture/v100.bmp"},
               {8, "./res/texture/v0.bmp"},  {-1, "./res/texture/v0.bmp"},
               {101, "./res/texture/v0.bmp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // Without the forced flush the group would be answered from the cache and the new variant
    // never looked at.
    factory().FlushTextures(true);
    factory().TextureVariant = c.variant;
    kit::test::ClearCallLog();
    factory().GetTextures(900020);
    factory().TextureVariant = 2;
    factory().GetTextures(900020);  // cached: the later variant changes nothing
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // asked for.
    ASSERT_FALSE(LoadedNames().empty());
    // Only the first name is compared, because the files don't exist and the png and jpg tries
    // follow it.
    EXPECT_EQ(LoadedNames().front(), c.file);
    EXPECT_EQ(factory().HandleCount, 1u);
  }
}

std::string EchoInputs(const CubTextureInputs& in) {
  // Puts each input into the file name behind its own letters, so the load log shows exactly what
  // the chooser was given.
  return "./res/texture/g" + std::to_string(in.group) + "_c" + std::to_string(in.colourScheme) +
         "_m" + std::to_string(in.mission) + "_b" + std::to_string(in.bootColour) + "_l" +
         std::to_string(in.logicVersion) + "_v" + std::to_string(in.variant) + ".bmp";
}
constexpr CubTextureStep kChosen[] = {CubPictureStep({.choose = &EchoInputs})};
constexpr CubTextureRecipe kChosenRecipe[] = {{900030, 900030, kChosen}};

TEST_F(TextureCacheTest, ChoosersSeeTheSelectionInputsOfTheRootObject) {
  CubScopedTextureRecipes recipes(kChosenRecipe);
  // The five values set here all differ, so two inputs swapped on the way to the chooser would
  // show in the name.
  root().Director.MachineColour = 30;
  root().Director.MissionNumber = 6;
  root().BlueCockpit = 1;
  root().LogicVersion = 104;
  factory().TextureVariant = 3;
  factory().GetTextures(900030);
  EXPECT_EQ(LoadedNames().front(), "./res/texture/g900030_c30_m6_b1_l104_v3.bmp");
}

// ---- the handle table's size ----

TEST_F(TextureCacheTest, TheHandleTableEndsTheProcessWhenFull) {
  // One PushTexture may fill the last of 10000 slots: at 9999 it fits, at 10000 it ends the
  // process. PushTextures stops one earlier: 9997 + 2 = 9999 fits, but 9998 + 2 = 10000 does not.
  struct Case {
    std::uint32_t loaded;
    std::int32_t pushed;  // 0: one PushTexture, else PushTextures of this many
    int fatalLine;        // 0: fits
  } cases[] = {{9999, 0, 0}, {10000, 0, 573}, {9997, 2, 0}, {9998, 2, 603}};
  const int handles[2] = {5, 6};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loaded << " + " << c.pushed);
    // Sets the count directly instead of loading thousands of pictures; the slots below it stay
    // unused.
    factory().HandleCount = c.loaded;
    auto push = [&] {
      return c.pushed == 0 ? factory().PushTexture(5) : factory().PushTextures(handles, c.pushed);
    };
    if (c.fatalLine == 0) {
      // Both calls return the address of the first handle they stored, and that handle is 5 either
      // way.
      EXPECT_EQ(push(), &factory().Handles[c.loaded]);
      EXPECT_EQ(factory().Handles[c.loaded], 5);
    } else {
      ExpectFatal(push, "画像の読み込み数がサイズオーバーしました", c.fatalLine);
    }
    // The handles 5 and 6 are made up, so they are wiped before the table is used again.
    factory().Handles.fill(0);
    factory().HandleCount = 0;
  }
}

// ---- building blocks ----

constexpr CubSheetRun kSheetRects[] = {
    {.x = 1, .y = 2, .width = 3, .height = 4},
    {.x = 0, .y = 10, .width = 2, .height = 2, .count = 3, .stepX = 5},  // a strip
};
// The series runs from 9 to 11 with both ends included and prints in hexadecimal: tex09, tex0A,
// tex0B. The final true of the grid step also appends the whole picture after its tiles.
constexpr CubTextureStep kBlocks[] = {
    CubSheetStep({.text = "./res/texture/sheet.bmp"}, kSheetRects),
    CubSeriesStep({.text = "./res/texture/s/tex%02X.bmp"}, 9, 11),
    CubGridStep({.text = "./res/texture/tree.bmp"}, 2, 2, 1, 2, 3, true),
    CubScreensStep(2, 50, 10),
};
constexpr CubTextureRecipe kBlockRecipe[] = {{900040, 900040, kBlocks}};

TEST_F(TextureCacheTest, ARecipeAppendsItsBlocksInOrder) {
  // The recipe names .bmp files and only .png files are written, so these pictures load through
  // the fallback.
  WritePicture("res/texture/sheet.png", 20, 20);
  WritePicture("res/texture/tree.png", 4, 3);
  CubScopedTextureRecipes recipes(kBlockRecipe);
  const int* t = factory().GetTextures(900040);
  ASSERT_NE(t, nullptr);
  // Sheet: whole, one rectangle, a strip of three; series of three; grid of
  // two and the whole tree; two screens.
  ASSERT_EQ(factory().HandleCount, 1u + 1 + 3 + 3 + 2 + 1 + 2);
  struct Expect {
    int index, w, h;
    std::uint32_t pixel;  // 0: not checked
  } expect[] = {
      {0, 20, 20, Marker(0, 0)}, {1, 3, 4, Marker(1, 2)},   {2, 2, 2, Marker(0, 10)},
      {3, 2, 2, Marker(5, 10)},  {4, 2, 2, Marker(10, 10)}, {8, 2, 3, Marker(0, 0)},
      {9, 2, 3, Marker(2, 0)},   {10, 4, 3, Marker(0, 0)},  {11, 50, 10, 0},
      {12, 50, 10, 0},
  };
  for (const auto& e : expect) {
    SCOPED_TRACE(e.index);
    int w = 0, h = 0;
    ASSERT_EQ(GetGraphSize(t[e.index], &w, &h), 0);
    EXPECT_EQ(w, e.w);
    EXPECT_EQ(h, e.h);
    if (e.pixel) {
      EXPECT_EQ(kit::test::GraphPixel(t[e.index], 0, 0), e.pixel);
    }
  }
  for (int i = 5; i <= 7; ++i) EXPECT_EQ(t[i], -1);  // missing series pictures are pushed too
  const auto names = LoadedNames();
  for (const char* series :
       {"./res/texture/s/tex09.bmp", "./res/texture/s/tex0A.bmp", "./res/texture/s/tex0B.bmp"})
    EXPECT_NE(std::find(names.begin(), names.end(), series), names.end()) << series;
  // Asked for twice, once to cut the tiles and once for the whole tree.
  EXPECT_EQ(std::count(names.begin(), names.end(), "./res/texture/tree.bmp"), 2);
}

struct GridCase {
  std::int32_t total, columns, rows;
};

TEST_F(TextureCacheTest, GridsPushTheirFirstTilesRowByRow) {
  for (const GridCase g : {GridCase{16, 8, 2}, GridCase{19, 2, 10}}) {
    SCOPED_TRACE(testing::Message() << g.columns << " x " << g.rows << ", " << g.total);
    // Both rounds use group 900050, so without the flush the second would get the first grid back
    // from the cache.
    factory().FlushTextures(true);
    // The second grid has 2 x 10 = 20 cells but a total of 19, so its last cell must not be
    // pushed.
    WritePicture("res/texture/fx.png", g.columns * 2, g.rows * 3);
    // The steps and the recipe are declared before the scoped object and so outlive it.
    const CubTextureStep steps[] = {
        CubGridStep({.text = "./res/texture/fx.bmp"}, g.total, g.columns, g.rows, 2, 3)};
    const CubTextureRecipe recipe[] = {{900050, 900050, steps}};
    CubScopedTextureRecipes scoped(recipe);
    const int* t = factory().GetTextures(900050);
    ASSERT_EQ(factory().HandleCount, static_cast<std::uint32_t>(g.total));
    // In the grid with two columns, tile 5 lies in column 1 and row 2, so its first pixel is
    // Marker(2, 6).
    for (int i = 0; i < g.total; ++i)
      EXPECT_EQ(kit::test::GraphPixel(t[i], 0, 0), Marker(i % g.columns * 2, i / g.columns * 3))
          << i;
  }
}

// ---- measured grids ----

constexpr const char kBadWidth[] = "世界地図の横幅が分割数(24)で割りきれません。";
constexpr const char kBadHeight[] = "世界地図の縦幅が分割数(16)で割りきれません。";
constexpr const char kNoPicture[] = "画像の読み込みに失敗しました。";
// After the grid come the message and line for a missing picture, then for width and height the
// divisor with its own message and line.
constexpr CubTextureStep kMeasured[] = {
    CubMeasuredGridStep({.text = "./res/gui/world_map_tex.bmp"}, 24, 16, kNoPicture, 18940,
                        {24, kBadWidth, 18947}, {16, kBadHeight, 18951}),
    CubPictureStep({.text = "./res/gui/mission_select_back.bmp"}),
};
constexpr CubTextureRecipe kMeasuredRecipe[] = {{900060, 900060, kMeasured}};

TEST_F(TextureCacheTest, AMeasuredGridTakesItsTileSizeFromThePicture) {
  CubScopedTextureRecipes recipes(kMeasuredRecipe);
  // 48 / 24 and 32 / 16 give tiles of 2 x 2.
  WritePicture("res/gui/world_map_tex.png", 48, 32);
  const int* t = factory().GetTextures(900060);
  // 24 x 16 = 384 tiles, plus one slot for the backdrop.
  ASSERT_EQ(factory().HandleCount, 385u);
  int w = 0, h = 0;
  // Tile 25 is row 1, column 1, as 25 = 24 + 1, so it begins at pixel (2, 2).
  ASSERT_EQ(GetGraphSize(t[25], &w, &h), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(kit::test::GraphPixel(t[25], 0, 0), Marker(2, 2));
  EXPECT_EQ(t[384], -1);  // the backdrop after the tiles
  // Measured, then cut: the picture is read twice.
  const auto names = LoadedNames();
  // The .png name is counted because the .bmp is missing and each of the two reads falls back to
  // it.
  EXPECT_EQ(std::count(names.begin(), names.end(), "./res/gui/world_map_tex.png"), 2);
}

TEST_F(TextureCacheTest, AMeasuredGridBreakingItsRulesEndsTheProcess) {
  struct Case {
    int w, h;  // 0: no picture
    const char* message;
    int line;
  } cases[] = {{0, 0, kNoPicture, 18940},
               {50, 32, kBadWidth, 18947},
               {48, 30, kBadHeight, 18951},
               {50, 30, kBadWidth, 18947}};  // width is checked first
  CubScopedTextureRecipes recipes(kMeasuredRecipe);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    // A picture left by the case before would hide the missing one and give the wrong size.
    std::remove("res/gui/world_map_tex.png");
    if (c.w) WritePicture("res/gui/world_map_tex.png", c.w, c.h);
    // Makes the next request run the recipe again instead of being answered from the cache.
    factory().FlushTextures(true);
    // 50 leaves 2 over when divided by 24, and 30 leaves 14 over when divided by 16, so each
    // breaks its own rule.
    ExpectFatal([&] { factory().GetTextures(900060); }, c.message, c.line);
  }
}

TEST_F(TextureCacheTest, AnUncheckedMeasuredGridOfAMissingPictureCutsEmptyTiles) {
  CubTextureStep step =
      CubMeasuredGridStep({.text = "./res/texture/bg00.bmp"}, 12, 2, nullptr, 0, {}, {});
  // With no message and no divisors given, a missing picture doesn't end the process; all 12 x 2
  // slots are still pushed, each as -1.
  step.width = 320;  // fixed width, height / 2
  step.columnMajor = true;
  const CubTextureStep steps[] = {step};
  const CubTextureRecipe recipe[] = {{900070, 900070, steps}};
  CubScopedTextureRecipes scoped(recipe);
  const int* t = factory().GetTextures(900070);
  ASSERT_EQ(factory().HandleCount, 24u);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(t[i], -1);
}

TEST_F(TextureCacheTest, AColumnMajorMeasuredGridPushesUpperThenLowerTiles) {
  // 36 x 8 pixels: twelve columns of the fixed width 3 and two rows of the measured height 8 / 2 =
  // 4.
  WritePicture("res/texture/bg00.png", 12 * 3, 8);
  CubTextureStep step =
      CubMeasuredGridStep({.text = "./res/texture/bg00.bmp"}, 12, 2, nullptr, 0, {}, {});
  step.width = 3;
  step.columnMajor = true;
  const CubTextureStep steps[] = {step};
  const CubTextureRecipe recipe[] = {{900070, 900070, steps}};
  CubScopedTextureRecipes scoped(recipe);
  const int* t = factory().GetTextures(900070);
  // Column c fills slots 2c and 2c + 1. For c = 5, slot 10 starts at (15, 0) and slot 11 at (15,
  // 4).
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(kit::test::GraphPixel(t[2 * c], 0, 0), Marker(3 * c, 0)) << c;
    EXPECT_EQ(kit::test::GraphPixel(t[2 * c + 1], 0, 0), Marker(3 * c, 4)) << c;
  }
}

// ---- code steps ----

void PushThree(CubRecipeRun& run) {
  const int handles[2] = {-1, -1};
  // Uses both forms of Push, a single handle and an array with its length, for three slots in all.
  run.Push(-1);
  run.Push(handles, 2);
}
constexpr CubTextureStep kCode[] = {CubCodeStep(&PushThree)};
constexpr CubTextureRecipe kCodeRecipe[] = {{900080, 900080, kCode}};

TEST_F(TextureCacheTest, ACodeStepAppendsThroughItsRun) {
  factory().PushTexture(-1);  // the group starts after what is already there
  CubScopedTextureRecipes recipes(kCodeRecipe);
  // The group begins at slot 1, behind the handle pushed before it, and its three handles bring
  // the count to 4.
  EXPECT_EQ(factory().GetTextures(900080), &factory().Handles[1]);
  EXPECT_EQ(factory().HandleCount, 4u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
