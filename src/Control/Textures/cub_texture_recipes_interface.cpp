// The large pictures: the mission-select globe and its backdrop, the briefing
// maps and the backdrop strips of the mission background. The globe, the
// select backdrop and the strips take their tile sizes from their pictures, so
// that pictures of another size serve as well, within the checks below.
#include <algorithm>

#include "Control/cub_object_factory.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "kit/kit.h"

namespace {

constexpr char kNoPicture[] = "画像の読み込みに失敗しました。";

std::string BriefingMap(const CubTextureInputs& in) {
  return CubNumberedFile("./res/gui/briefing_detail_map_%02d.bmp", in.group - 37100);
}
std::string FarBackdropFile(const CubTextureInputs& in) {
  return CubNumberedFile("./res/texture/bg%02d.bmp", in.group - 39900);
}

// A far backdrop: 12 columns of 320, upper and lower half, column by column.
constexpr CubTextureStep FarBackdrop(CubFileName file) {
  CubTextureStep s = CubMeasuredGridStep(file, 12, 2, nullptr, 0, {}, {});
  s.width = 320;
  s.columnMajor = true;
  return s;
}

constexpr CubTextureStep kSelectBackdropSteps[] = {CubMeasuredGridStep(
    {.text = "./res/gui/mission_select_bg_tex.bmp"}, 12, 8, kNoPicture, 18969,
    {12, "世界地図背景の横幅が12で割りきれません。", 18976},
    {8, "世界地図背景の縦幅が8で割りきれません。", 18980})};
constexpr CubTextureStep kGlobeSteps[] = {
    CubMeasuredGridStep({.text = "./res/gui/world_map_tex.bmp"}, 24, 16, kNoPicture, 18940,
                        {24, "世界地図の横幅が分割数(24)で割りきれません。", 18947},
                        {16, "世界地図の縦幅が分割数(16)で割りきれません。", 18951}),
    CubPictureStep({.text = "./res/gui/mission_select_back.bmp"}),
};
constexpr CubTextureStep kBriefingGridSteps[] = {
    CubPictureStep({.text = "./res/gui/briefing_detail_map_grid.bmp"})};
constexpr CubTextureStep kBriefingMapSteps[] = {CubPictureStep({.choose = &BriefingMap})};
constexpr CubTextureStep kFarBackdropSteps[] = {FarBackdrop({.choose = &FarBackdropFile})};

// ---- the test backdrop (39990): one wide picture, or twelve of one column ----

constexpr char kTestFirst[] = "./res/texture/test_bg01.bmp";
constexpr char kTestPattern[] = "./res/texture/test_bg%02d.bmp";
constexpr std::int32_t kColumn = 320;

void LoadTestBackdrop(CubRecipeRun& run) {
  const int picture = LoadGraphWithFallback(kTestFirst);
  int w = 0, h = 0;
  GetGraphSize(picture, &w, &h);
  DeleteGraph(picture, 0);
  int tiles[24];
  if (w == kColumn) {
    // The first picture's height cuts all twelve.
    for (std::int32_t n = 1; n <= 12; ++n)
      LoadGraphGrid(CubNumberedFile(kTestPattern, n), 2, 1, 2, kColumn, h / 2,
                    tiles + 2 * (n - 1));
  } else {
    int grid[24];
    LoadGraphGrid(kTestFirst, 24, 12, 2, kColumn, h / 2, grid);
    for (int c = 0; c < 12; ++c) {
      tiles[2 * c] = grid[c];
      tiles[2 * c + 1] = grid[12 + c];
    }
  }
  run.Push(tiles, 24);
}

void DescribeTestBackdrop(const CubTextureInputs&, std::vector<CubTextureFileUse>& out) {
  const CubSheetLayout* size = CubTextureRecipes::LayoutOf(kTestFirst);
  const std::int32_t w = size ? size->width : 0, h = size ? size->height : 0;
  if (w == kColumn) {
    for (std::int32_t n = 1; n <= 12; ++n)
      out.push_back({CubNumberedFile(kTestPattern, n),
                     CubTextureRole::Measured,
                     {{0, 0, kColumn, h / 2, "upper"}, {0, h / 2, kColumn, h / 2, "lower"}}});
    return;
  }
  CubTextureFileUse use{kTestFirst, CubTextureRole::Measured, {}};
  for (std::int32_t c = 0; c < 12; ++c) {
    use.parts.push_back({c * kColumn, 0, kColumn, h / 2, "upper"});
    use.parts.push_back({c * kColumn, h / 2, kColumn, h / 2, "lower"});
  }
  out.push_back(std::move(use));
}

constexpr CubTextureStep kTestBackdropSteps[] = {
    CubCodeStep(&LoadTestBackdrop, &DescribeTestBackdrop)};

// ---- near backdrops (39950-39963): twelve strips, the picture repeated ----

// Where the factory reports a near backdrop it cannot load; a width that is no
// multiple of 320 is reported eight lines further on.
constexpr int kNearLines[] = {14269, 14301, 14332, 14363, 14394, 14425, 14456,
                              14487, 14518, 14549, 14580, 14611, 14642, 14673};
constexpr std::int32_t kStrips = 12;

std::string NearFile(std::int32_t group) {
  return CubNumberedFile("./res/texture/near_bg%02d.bmp", group - 39950);
}

void LoadNearBackdrop(CubRecipeRun& run) {
  const std::int32_t group = run.Inputs().group;
  const std::string file = NearFile(group);
  const int line = kNearLines[group - 39950];
  const int picture = LoadGraphWithFallback(file);
  if (picture == -1) run.Fatal(kNoPicture, line);
  int w = 0, h = 0;
  GetGraphSize(picture, &w, &h);
  DeleteGraph(picture, 0);
  if (w % kColumn != 0) run.Fatal("背景画像の横幅が320pxで割りきれません。", line + 8);
  // A loaded picture is at least one column wide once it passed the check.
  const std::int32_t columns = std::max(w / kColumn, 1);
  int strips[kStrips];
  // Each run cuts from the left edge again, one load of the picture per run.
  for (std::int32_t cut = 0; cut < kStrips;) {
    const std::int32_t n = std::min(columns, kStrips - cut);
    LoadGraphGrid(file, n, n, 1, kColumn, h, strips + cut);
    cut += n;
  }
  run.Push(strips, kStrips);
}

void DescribeNearBackdrop(const CubTextureInputs& in, std::vector<CubTextureFileUse>& out) {
  const std::string file = NearFile(in.group);
  const CubSheetLayout* size = CubTextureRecipes::LayoutOf(file);
  const std::int32_t w = size ? size->width : 0, h = size ? size->height : 0;
  const std::int32_t columns = std::max(w / kColumn, 1);
  CubTextureFileUse use{file, CubTextureRole::Measured, {}};
  for (std::int32_t k = 0; k < kStrips; ++k)
    use.parts.push_back({(k % columns) * kColumn, 0, kColumn, h, nullptr});
  out.push_back(std::move(use));
}

constexpr CubTextureStep kNearBackdropSteps[] = {
    CubCodeStep(&LoadNearBackdrop, &DescribeNearBackdrop)};

constexpr const char kBackdrop[] = "landscape backdrop around the horizon, seamless across columns";

constexpr CubTextureRecipe kRecipes[] = {
    {30997, 30997, kSelectBackdropSteps, "mission-select backdrop, cut into 12 x 8 tiles"},
    {30998, 30998, kGlobeSteps, "world map wrapped on the globe (24 x 16 tiles), then the "
                                "mission-select screen"},
    {37100, 37100, kBriefingGridSteps, "briefing map grid overlay"},
    {37101, 37113, kBriefingMapSteps, "briefing map of a mission area"},
    {39900, 39914, kFarBackdropSteps, kBackdrop},
    {39950, 39963, kNearBackdropSteps, kBackdrop},
    {39990, 39990, kTestBackdropSteps, kBackdrop},
};

constexpr CubSheetLayout kLayouts[] = {
    {"./res/gui/mission_select_bg_tex.bmp", 1536, 1024},
    {"./res/gui/world_map_tex.bmp", 3072, 1536},
    {"./res/gui/mission_select_back.bmp", 640, 480},
    {"./res/gui/briefing_detail_map_*.bmp", 512, 512},
    {"./res/texture/bg*.bmp", 3840, 512},
    {"./res/texture/test_bg*.bmp", 320, 512},
    {"./res/texture/near_bg*.bmp", 3840, 256},
};

}  // namespace

CubTextureArea CubTextureRecipes::Interface() { return {kRecipes, kLayouts}; }
