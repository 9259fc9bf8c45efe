/*
 * Turns the recipe of a texture group into picture handles and pushes them to the factory in
 * recipe order. Find picks the recipe, with temporary ones going before the built-in table, and
 * RunStep carries out one step of it: it resolves the file name from the inputs, loads or cuts the
 * pictures and pushes the handles. Push order matters, since the handles go into the factory one
 * after another. CubScopedTextureRecipes adds recipes for as long as the object lives.
 */
#include "Control/cub_texture_recipes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr const char kSource[] = "Control/cub_object_factory";

// The groups' recipes, ascending by group. The group tables fill this.
constexpr std::array<CubTextureRecipe, 0> kBuiltIn{};

// Holds views only, newest at the back; the recipes themselves belong to whoever made the scope
// object.
std::vector<std::span<const CubTextureRecipe>>& Scoped() {
  static std::vector<std::span<const CubTextureRecipe>> scoped;
  return scoped;
}

// Measures first, then prints: "a%02d.png" with 3 needs 7 characters, so 8 bytes are reserved for
// the closing zero and then cut back to 7. The pattern must take exactly one int. If formatting
// fails, the pattern comes back unchanged.
std::string Numbered(const std::string& pattern, std::int32_t number) {
  int size = std::snprintf(nullptr, 0, pattern.c_str(), number);
  if (size < 0) return pattern;
  std::string out(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), pattern.c_str(), number);
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace

// The chooser function wins outright. After it the first variant rule that matches and has a file
// is taken, so the order of the rules matters; then comes the plain text, and an empty name if
// there is none.
std::string CubFileName::Resolve(const CubTextureInputs& inputs) const {
  if (choose) return choose(inputs);
  const std::uint32_t bit = CubVariantBit(inputs.variant);
  for (const CubVariantFile& rule : byVariant)
    if ((rule.variants & bit) != 0 && rule.file) return rule.file;
  return text ? text : "";
}

void CubRecipeRun::Push(int handle) { Note(factory_.PushTexture(handle)); }

void CubRecipeRun::Push(const int* handles, std::int32_t count) {
  Note(factory_.PushTextures(handles, count));
}

// Skips the message when there is no root, but ends the process in both cases.
void CubRecipeRun::Fatal(const char* message, int line) {
  if (factory_.Root) factory_.Root->Fatal(message, kSource, line);
  CubEndProcess();
}

void CubRecipeRun::RunStep(const CubTextureStep& step) {
  switch (step.kind) {
    case CubTextureStepKind::Picture:
      Push(LoadGraphWithFallback(step.file.Resolve(inputs_)));
      break;
    case CubTextureStepKind::Sheet: {
      const int sheet = LoadGraphWithFallback(step.file.Resolve(inputs_));
      // The whole sheet is pushed ahead of its cut-outs, so it takes the first place of the step.
      // With x 10 and stepX 32, the third rectangle starts at 74.
      Push(sheet);
      for (const CubSheetRun& r : step.rectangles)
        for (std::int32_t k = 0; k < r.count; ++k)
          Push(DerivationGraph(r.x + k * r.stepX, r.y + k * r.stepY, r.width, r.height, sheet));
      break;
    }
    case CubTextureStepKind::Series: {
      const std::string pattern = step.file.Resolve(inputs_);
      // Both ends count: first 1 and last 3 load three files, and a last below first loads none.
      for (std::int32_t n = step.first; n <= step.last; ++n)
        Push(LoadGraphWithFallback(Numbered(pattern, n)));
      break;
    }
    case CubTextureStepKind::Grid:
    case CubTextureStepKind::GridAndWhole: {
      const std::string file = step.file.Resolve(inputs_);
      std::vector<int> tiles(static_cast<size_t>(std::max(step.columns * step.rows, 0)));
      LoadGraphGrid(file, step.total, step.columns, step.rows, step.width, step.height,
                    tiles.data());
      // Pushes no more handles than the buffer holds: a total of 6 in a 4 by 2 grid pushes 6 of
      // the 8 places.
      Push(tiles.data(),
           std::min<std::int32_t>(step.total, static_cast<std::int32_t>(tiles.size())));
      if (step.kind == CubTextureStepKind::GridAndWhole) Push(LoadGraphWithFallback(file));
      break;
    }
    case CubTextureStepKind::MeasuredGrid:
      RunMeasuredGrid(step);
      break;
    case CubTextureStepKind::Screens:
      for (std::int32_t i = 0; i < step.total; ++i) Push(MakeScreen(step.width, step.height, 0));
      break;
    case CubTextureStepKind::Code:
      // The hook receives this run and pushes its own handles; a step without one adds nothing.
      if (step.code) step.code(*this);
      break;
  }
}

// Loads the picture once to learn its size and a second time as a grid, for sheets whose tile size
// follows from the picture.
void CubRecipeRun::RunMeasuredGrid(const CubTextureStep& step) {
  const std::string file = step.file.Resolve(inputs_);
  const int picture = LoadGraphWithFallback(file);
  // A failed load stops the program only if the step brings a message for it.
  if (picture == -1 && step.loadMessage) Fatal(step.loadMessage, step.loadLine);
  // A picture that cannot be measured leaves the size at 0.
  int w = 0, h = 0;
  GetGraphSize(picture, &w, &h);
  // The whole picture was needed for its size alone, so its handle is released before the grid is
  // loaded.
  DeleteGraph(picture, 0);
  // A divisor of 0 switches the check off and also avoids a modulo by zero. A size of 0 passes any
  // divisor.
  if (step.widthRule.divisor != 0 && w % step.widthRule.divisor != 0)
    Fatal(step.widthRule.message, step.widthRule.line);
  if (step.heightRule.divisor != 0 && h % step.heightRule.divisor != 0)
    Fatal(step.heightRule.message, step.heightRule.line);
  // A size given in the step wins; otherwise a picture 256 wide in 4 columns gives tiles 64 wide.
  // Zero columns give 0 instead of a division by zero.
  const std::int32_t tile_w = step.width != 0 ? step.width : (step.columns ? w / step.columns : 0);
  const std::int32_t tile_h = step.height != 0 ? step.height : (step.rows ? h / step.rows : 0);
  const std::int32_t cells = std::max(step.columns * step.rows, 0);
  std::vector<int> tiles(static_cast<size_t>(cells));
  LoadGraphGrid(file, step.total, step.columns, step.rows, tile_w, tile_h, tiles.data());
  const std::int32_t count = std::min(step.total, cells);
  if (!step.columnMajor) {
    Push(tiles.data(), count);
    return;
  }
  std::vector<int> ordered;
  ordered.reserve(static_cast<size_t>(cells));
  // The grid arrives row by row and is re-read column by column: 3 columns by 2 rows turn 0 1 2 3
  // 4 5 into 0 3 1 4 2 5.
  for (std::int32_t c = 0; c < step.columns; ++c)
    for (std::int32_t r = 0; r < step.rows; ++r)
      ordered.push_back(tiles[static_cast<size_t>(r * step.columns + c)]);
  Push(ordered.data(), count);
}

namespace CubTextureRecipes {

std::span<const CubTextureRecipe> BuiltIn() { return kBuiltIn; }

// Temporary recipes are searched newest first, so a later one covers an earlier one. The built-in
// search finds the first range that does not end below the group, which needs ascending ranges
// without overlap; a group in a gap then fails the firstGroup test and gives null.
const CubTextureRecipe* Find(std::int32_t group) {
  const auto& scoped = Scoped();
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it)
    for (const CubTextureRecipe& r : *it)
      if (group >= r.firstGroup && group <= r.lastGroup) return &r;
  std::span<const CubTextureRecipe> table = BuiltIn();
  auto it =
      std::lower_bound(table.begin(), table.end(), group,
                       [](const CubTextureRecipe& r, std::int32_t g) { return r.lastGroup < g; });
  if (it != table.end() && group >= it->firstGroup) return &*it;
  return nullptr;
}

}  // namespace CubTextureRecipes

CubScopedTextureRecipes::CubScopedTextureRecipes(std::span<const CubTextureRecipe> recipes)
    : recipes_(recipes) {
  // Only the view is stored, so the recipes must outlive this object.
  Scoped().push_back(recipes_);
}

CubScopedTextureRecipes::~CubScopedTextureRecipes() {
  auto& scoped = Scoped();
  // Looks for its own view by address and length instead of dropping the last one, so scopes may
  // end in any order.
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it) {
    if (it->data() == recipes_.data() && it->size() == recipes_.size()) {
      // A reverse iterator's base lies one element further on, hence the step before erasing. The
      // loop must stop here because erasing invalidates the iterator.
      scoped.erase(std::next(it).base());
      break;
    }
  }
}
