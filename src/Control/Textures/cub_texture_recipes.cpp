/*
 * Carries out the texture recipes in two ways: CubRecipeRun loads the pictures and appends their
 * handles, while CubForEachTextureFile lists the files and their cuts without loading anything.
 * Both go through the same steps and name files with CubFileName::Resolve, so RunStep and
 * DescribeStep must agree on each kind of step, including the order of tiles. Find chooses the
 * recipe of a group, looking at the scoped recipes before the built-in table. The built-in tables
 * are gathered from the areas on first use and stay unchanged afterwards.
 */
#include "Control/Textures/cub_texture_recipes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr const char kSource[] = "Control/cub_object_factory";

// Holds spans, not copies: the recipes behind them must outlive the scope object that added them.
std::vector<std::span<const CubTextureRecipe>>& Scoped() {
  static std::vector<std::span<const CubTextureRecipe>> scoped;
  return scoped;
}

CubTextureArea (*const kAreas[])() = {
    &CubTextureRecipes::Machines, &CubTextureRecipes::Scenery,   &CubTextureRecipes::Effects,
    &CubTextureRecipes::Cockpit,  &CubTextureRecipes::Interface,
};

// The areas' recipes in one list, ascending by group.
const std::vector<CubTextureRecipe>& Table() {
  // Copies the recipes, but their steps are still spans into the areas' own arrays, which must
  // stay alive.
  static const std::vector<CubTextureRecipe> table = [] {
    std::vector<CubTextureRecipe> all;
    for (auto area : kAreas)
      for (const CubTextureRecipe& r : area().recipes) all.push_back(r);
    // The binary search in Find relies on this order.
    std::sort(all.begin(), all.end(), [](const CubTextureRecipe& a, const CubTextureRecipe& b) {
      return a.firstGroup < b.firstGroup;
    });
    return all;
  }();
  return table;
}

// Left in the order of the areas, because LayoutOf takes the first entry that fits: an exact name
// must stand before a '*' pattern that also covers it.
const std::vector<CubSheetLayout>& LayoutTable() {
  static const std::vector<CubSheetLayout> table = [] {
    std::vector<CubSheetLayout> all;
    for (auto area : kAreas)
      for (const CubSheetLayout& l : area().layouts) all.push_back(l);
    return all;
  }();
  return table;
}

// The cast matters for bytes above 0x7F, since tolower is undefined for negative values.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// '*' stands for any run of characters without '/'; case does not count.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // Tries the empty run first and then one character more each time. "a*.png" does not match
    // "ab/c.png": the star can take the "b" but stops at the slash.
    for (size_t n = 0;; ++n) {
      if (Matches(pattern.substr(1), name.substr(n))) return true;
      if (n == name.size() || name[n] == '/') return false;
    }
  }
  return !name.empty() && Lower(pattern.front()) == Lower(name.front()) &&
         Matches(pattern.substr(1), name.substr(1));
}

// ---- listing the files ----

constexpr std::int32_t kVariantValues[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 100};

// Variant rules show their dependency by being there, so only choosers and code steps have to
// declare what they read.
std::uint8_t ReadsOf(const CubTextureStep& step) {
  std::uint8_t reads = step.file.reads;
  if (!step.file.byVariant.empty()) reads |= kCubReadsVariant;
  return reads;
}

// Every choice of the inputs that `reads` names, the others left at their defaults.
template <typename F>
void ForEachInputs(std::int32_t group, std::uint8_t reads, F&& visit) {
  // An input that is not read keeps one value and its loop runs once. Reading variant and boot
  // colour gives 10 * 2 = 20 visits; reading both byte inputs gives 65536 for each choice of the
  // others.
  std::vector<std::int32_t> variants{0}, colours{0}, missions{0}, boots{0}, logics{105};
  if (reads & kCubReadsVariant)
    variants.assign(std::begin(kVariantValues), std::end(kVariantValues));
  auto bytes = [](std::vector<std::int32_t>& v) {
    v.clear();
    for (int i = 0; i < 256; ++i) v.push_back(i);
  };
  if (reads & kCubReadsColourScheme) bytes(colours);
  if (reads & kCubReadsMission) bytes(missions);
  if (reads & kCubReadsBootColour) boots = {0, 1};
  if (reads & kCubReadsLogicVersion) logics = {104, 105};
  CubTextureInputs in;
  in.group = group;
  for (auto v : variants)
    for (auto c : colours)
      for (auto m : missions)
        for (auto b : boots)
          for (auto l : logics) {
            in.variant = v;
            in.colourScheme = static_cast<std::uint8_t>(c);
            in.mission = static_cast<std::uint8_t>(m);
            in.bootColour = static_cast<std::uint8_t>(b);
            in.logicVersion = l;
            visit(in);
          }
}

// The tiles of a grid in the order they are pushed.
std::vector<CubTextureRect> GridTiles(std::int32_t total, std::int32_t columns, std::int32_t rows,
                                      std::int32_t w, std::int32_t h, bool column_major) {
  std::vector<CubTextureRect> tiles;
  const std::int32_t cells = std::max(columns * rows, 0);
  // A total beyond the grid is cut to its cells, and a zero column or row count gives no cells, so
  // the divisions below are not reached. In a grid of 4 columns and 2 rows, tile 5 is column 1,
  // row 1 when counted by rows, but column 2, row 1 when counted by columns.
  for (std::int32_t i = 0; i < std::min(total, cells); ++i) {
    const std::int32_t c = column_major ? i / rows : i % columns;
    const std::int32_t r = column_major ? i % rows : i / columns;
    tiles.push_back({c * w, r * h, w, h, nullptr});
  }
  return tiles;
}

void DescribeStep(const CubTextureStep& step, const CubTextureInputs& in,
                  std::vector<CubTextureFileUse>& out) {
  switch (step.kind) {
    case CubTextureStepKind::Picture:
      out.push_back({step.file.Resolve(in), CubTextureRole::Whole, {}});
      break;
    case CubTextureStepKind::Sheet: {
      CubTextureFileUse use{step.file.Resolve(in), CubTextureRole::Sheet, {}};
      // A run with x 10, stepX 20 and count 3 gives rectangles at x 10, 30 and 50.
      for (const CubSheetRun& r : step.rectangles)
        for (std::int32_t k = 0; k < r.count; ++k)
          use.parts.push_back({r.x + k * r.stepX, r.y + k * r.stepY, r.width, r.height, r.part});
      out.push_back(std::move(use));
      break;
    }
    case CubTextureStepKind::Series: {
      const std::string pattern = step.file.Resolve(in);
      for (std::int32_t n = step.first; n <= step.last; ++n)
        out.push_back({CubNumberedFile(pattern, n), CubTextureRole::Whole, {}});
      break;
    }
    case CubTextureStepKind::Grid:
    case CubTextureStepKind::GridAndWhole:
      // The second, whole load of GridAndWhole adds no cut, so one use describes both kinds.
      out.push_back(
          {step.file.Resolve(in), CubTextureRole::Grid,
           GridTiles(step.total, step.columns, step.rows, step.width, step.height, false)});
      break;
    case CubTextureStepKind::MeasuredGrid: {
      const std::string file = step.file.Resolve(in);
      // No picture is open here, so the recorded layout stands in for the measured size. Without a
      // layout, a dimension the step leaves at 0 stays 0.
      const CubSheetLayout* size = CubTextureRecipes::LayoutOf(file);
      const std::int32_t w = size ? size->width : 0, h = size ? size->height : 0;
      const std::int32_t tile_w =
          step.width != 0 ? step.width : (step.columns ? w / step.columns : 0);
      const std::int32_t tile_h = step.height != 0 ? step.height : (step.rows ? h / step.rows : 0);
      out.push_back(
          {file, CubTextureRole::Measured,
           GridTiles(step.total, step.columns, step.rows, tile_w, tile_h, step.columnMajor)});
      break;
    }
    case CubTextureStepKind::Screens:
      break;
    case CubTextureStepKind::Code:
      if (step.describe) step.describe(in, out);
      break;
  }
}

}  // namespace

std::string CubNumberedFile(const std::string& pattern, std::int32_t number) {
  // The first call only measures. The buffer gets one byte more for the terminator, which the
  // final resize drops again.
  int size = std::snprintf(nullptr, 0, pattern.c_str(), number);
  if (size < 0) return pattern;
  std::string out(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), pattern.c_str(), number);
  out.resize(static_cast<size_t>(size));
  return out;
}

void CubForEachTextureFile(const std::function<void(const CubTextureFile&)>& visit) {
  struct Entry {
    CubTextureFile file;
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> seen;
    std::set<std::int32_t> groups;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> by_name;
  // A plain step cuts a file the same way whatever chose it: merged once.
  std::set<std::pair<const CubTextureStep*, std::string>> merged;

  auto merge = [&](const CubTextureStep& step, const CubTextureFileUse& use,
                   const CubTextureRecipe& recipe, std::int32_t group) {
    // The lower-case key joins different spellings of one file; the entry keeps the spelling, role
    // and hint of its first use.
    const std::string key = LowerCase(use.file);
    auto [it, added] = by_name.try_emplace(key, entries.size());
    if (added) {
      Entry e;
      e.file.file = use.file;
      e.file.role = use.role;
      e.file.hint = recipe.hint;
      entries.push_back(std::move(e));
    }
    // Taken only after the push above, which may move the entries; for the same reason the map
    // stores indices and not pointers.
    Entry& e = entries[it->second];
    // Must come before the early return: a recipe for several groups runs the same step for each,
    // and the later groups still have to be recorded.
    e.groups.insert(group);
    // Code steps are left out of this shortcut because their describe function may cut the same
    // file differently for other inputs; `seen` then drops the repeated rectangles.
    if (step.kind != CubTextureStepKind::Code && !merged.emplace(&step, key).second) return;
    for (const CubTextureRect& r : use.parts)
      if (e.seen.emplace(r.x, r.y, r.width, r.height).second) e.file.parts.push_back(r);
  };

  std::vector<CubTextureFileUse> uses;
  for (const CubTextureRecipe& recipe : CubTextureRecipes::BuiltIn())
    for (std::int32_t g = recipe.firstGroup; g <= recipe.lastGroup; ++g)
      for (const CubTextureStep& step : recipe.steps)
        ForEachInputs(g, ReadsOf(step), [&](const CubTextureInputs& in) {
          uses.clear();
          DescribeStep(step, in, uses);
          for (const CubTextureFileUse& use : uses) merge(step, use, recipe, g);
        });

  for (Entry& e : entries) {
    CubTextureFile& f = e.file;
    if (const CubSheetLayout* size = CubTextureRecipes::LayoutOf(f.file)) {
      f.width = size->width;
      f.height = size->height;
    } else {
      // A grid without a recorded size is exactly as large as its tiles.
      for (const CubTextureRect& r : f.parts) {
        // Four tiles of 64 in a row end at 192 + 64 = 256, which becomes the width. A whole
        // picture without a layout has no parts and stays at 0.
        f.width = std::max(f.width, r.x + r.width);
        f.height = std::max(f.height, r.y + r.height);
      }
    }
    f.groups.assign(e.groups.begin(), e.groups.end());
    visit(f);
  }
}

std::string CubFileName::Resolve(const CubTextureInputs& inputs) const {
  if (choose) return choose(inputs);
  // A variant that no rule can name, such as 9, gives the bit 0, so every rule fails and the
  // default text is used.
  const std::uint32_t bit = CubVariantBit(inputs.variant);
  for (const CubVariantFile& rule : byVariant)
    if ((rule.variants & bit) != 0 && rule.file) return rule.file;
  return text ? text : "";
}

// Only the slot of the first append is kept, as the start of the group's table.
void CubRecipeRun::Push(int handle) { Note(factory_.PushTexture(handle)); }

void CubRecipeRun::Push(const int* handles, std::int32_t count) {
  Note(factory_.PushTextures(handles, count));
}

void CubRecipeRun::Fatal(const char* message, int line) {
  // The declaration promises not to return, so CubEndProcess must end the process even when there
  // is no Root to report to.
  if (factory_.Root) factory_.Root->Fatal(message, kSource, line);
  CubEndProcess();
}

// The order of the pushes fixes the place of each handle in the group's table, so reordering them
// would make users of the table pick other pictures.
void CubRecipeRun::RunStep(const CubTextureStep& step) {
  switch (step.kind) {
    case CubTextureStepKind::Picture:
      Push(LoadGraphWithFallback(step.file.Resolve(inputs_)));
      break;
    case CubTextureStepKind::Sheet: {
      // The whole sheet takes the first slot and its rectangles follow. It stays loaded because
      // the sub-images share its pixels.
      const int sheet = LoadGraphWithFallback(step.file.Resolve(inputs_));
      Push(sheet);
      for (const CubSheetRun& r : step.rectangles)
        for (std::int32_t k = 0; k < r.count; ++k)
          Push(DerivationGraph(r.x + k * r.stepX, r.y + k * r.stepY, r.width, r.height, sheet));
      break;
    }
    case CubTextureStepKind::Series: {
      const std::string pattern = step.file.Resolve(inputs_);
      for (std::int32_t n = step.first; n <= step.last; ++n)
        Push(LoadGraphWithFallback(CubNumberedFile(pattern, n)));
      break;
    }
    case CubTextureStepKind::Grid:
    case CubTextureStepKind::GridAndWhole: {
      const std::string file = step.file.Resolve(inputs_);
      // Sized for the full grid, and the push below is limited to that size, so a larger total
      // cannot read past the end.
      std::vector<int> tiles(static_cast<size_t>(std::max(step.columns * step.rows, 0)));
      LoadGraphGrid(file, step.total, step.columns, step.rows, step.width, step.height,
                    tiles.data());
      Push(tiles.data(),
           std::min<std::int32_t>(step.total, static_cast<std::int32_t>(tiles.size())));
      // Comes after the tiles, so that tile n keeps the n-th slot of the step.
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
      if (step.code) step.code(*this);
      break;
  }
}

void CubRecipeRun::RunMeasuredGrid(const CubTextureStep& step) {
  const std::string file = step.file.Resolve(inputs_);
  // Loaded only to be measured and deleted again; the tiles come from a second load, once their
  // size is known.
  const int picture = LoadGraphWithFallback(file);
  if (picture == -1 && step.loadMessage) Fatal(step.loadMessage, step.loadLine);
  // A picture that cannot be measured leaves the size at 0.
  int w = 0, h = 0;
  GetGraphSize(picture, &w, &h);
  DeleteGraph(picture, 0);
  // With a divisor of 4, a width of 258 leaves 2 and ends the process. A width of 0 passes, so an
  // unreadable picture is reported only through loadMessage.
  if (step.widthRule.divisor != 0 && w % step.widthRule.divisor != 0)
    Fatal(step.widthRule.message, step.widthRule.line);
  if (step.heightRule.divisor != 0 && h % step.heightRule.divisor != 0)
    Fatal(step.heightRule.message, step.heightRule.line);
  // A fixed size in the step wins; otherwise a picture 256 wide in 4 columns gives tiles of 64.
  // DescribeStep uses the same formula.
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
  // The tiles arrive row by row. For 4 columns and 2 rows they are pushed as 0, 4, 1, 5, 2, 6, 3,
  // 7, the order GridTiles describes for column_major.
  std::vector<int> ordered;
  ordered.reserve(static_cast<size_t>(cells));
  for (std::int32_t c = 0; c < step.columns; ++c)
    for (std::int32_t r = 0; r < step.rows; ++r)
      ordered.push_back(tiles[static_cast<size_t>(r * step.columns + c)]);
  Push(ordered.data(), count);
}

namespace CubTextureRecipes {

std::span<const CubTextureRecipe> BuiltIn() { return Table(); }

std::span<const CubSheetLayout> Layouts() { return LayoutTable(); }

// The result points into a table that lives until the program ends, so callers may keep it.
const CubSheetLayout* LayoutOf(const std::string& file) {
  for (const CubSheetLayout& l : LayoutTable())
    if (l.file && Matches(l.file, file)) return &l;
  return nullptr;
}

const CubTextureRecipe* Find(std::int32_t group) {
  // The set added last is asked first, and within a set the first fit wins, so scoped recipes need
  // no sorting and may overlap.
  const auto& scoped = Scoped();
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it)
    for (const CubTextureRecipe& r : *it)
      if (group >= r.firstGroup && group <= r.lastGroup) return &r;
  std::span<const CubTextureRecipe> table = BuiltIn();
  // Finds the first recipe that ends at or after the group; the check of firstGroup then rejects
  // gaps. With recipes 10..12 and 20..25, group 15 lands on the second and gives null.
  auto it =
      std::lower_bound(table.begin(), table.end(), group,
                       [](const CubTextureRecipe& r, std::int32_t g) { return r.lastGroup < g; });
  if (it != table.end() && group >= it->firstGroup) return &*it;
  return nullptr;
}

}  // namespace CubTextureRecipes

CubScopedTextureRecipes::CubScopedTextureRecipes(std::span<const CubTextureRecipe> recipes)
    : recipes_(recipes) {
  Scoped().push_back(recipes_);
}

CubScopedTextureRecipes::~CubScopedTextureRecipes() {
  auto& scoped = Scoped();
  // Searches from the newest, so when the same recipes were added twice, each scope removes one
  // entry and the order of the others is kept.
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it) {
    if (it->data() == recipes_.data() && it->size() == recipes_.size()) {
      // The base of a reverse iterator is the element after the one it shows, so it takes one more
      // step to erase the entry that was found.
      scoped.erase(std::next(it).base());
      break;
    }
  }
}
