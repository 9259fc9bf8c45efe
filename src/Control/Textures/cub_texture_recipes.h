// The recipes of the texture groups: for each group id, the building blocks
// that load its pictures and append their handles to the factory's table.
//
// A recipe is data: a list of steps, each one building block. Where a file
// depends on what the scene chose (texture variant, colour scheme, mission,
// cockpit lighting, logic version), the step names it through variant rules or
// a chooser function. The few groups whose cutting follows rules of their own
// use a code step.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CubObjectFactory_CL;

// What a recipe may choose its pictures by, taken when the group is first requested.
struct CubTextureInputs {
  std::int32_t group = 0;
  std::int32_t variant = 0;       // the factory's texture variant
  std::uint8_t colourScheme = 0;  // the mission state's machine colour
  std::uint8_t mission = 0;       // the mission number
  std::uint8_t bootColour = 0;    // 0: night lighting set, else blue
  std::int32_t logicVersion = 105;
};

// A set of texture variants as a bit mask: values 0..7 and 100. Rules name no
// other value; every other variant takes a step's default file.
constexpr std::uint32_t CubVariantBit(std::int32_t variant) {
  if (variant >= 0 && variant <= 7) return 1u << variant;
  if (variant == 100) return 1u << 8;
  return 0;
}
template <typename... V>
constexpr std::uint32_t CubVariants(V... variants) {
  return (CubVariantBit(static_cast<std::int32_t>(variants)) | ... | 0u);
}

// One "these variants take that file" rule.
struct CubVariantFile {
  std::uint32_t variants = 0;  // CubVariants(...)
  const char* file = nullptr;
};

// The inputs a chooser (or a code step) reads besides the group, so that every
// file it can name can be listed. Choosers tell the boot colour only as 0 or
// not, and the logic version only as below 105 or not.
enum CubTextureInputBits : std::uint8_t {
  kCubReadsVariant = 1,
  kCubReadsColourScheme = 2,
  kCubReadsMission = 4,
  kCubReadsBootColour = 8,
  kCubReadsLogicVersion = 16,
};

// How a step names its file: a chooser when there is one, else the first
// variant rule that holds the variant, else the text. For a series the result
// is a printf pattern with one number.
struct CubFileName {
  const char* text = nullptr;
  std::span<const CubVariantFile> byVariant = {};
  std::string (*choose)(const CubTextureInputs& inputs) = nullptr;
  std::uint8_t reads = 0;  // CubTextureInputBits of the chooser

  std::string Resolve(const CubTextureInputs& inputs) const;
};

// A printf pattern with one number, filled in (group-numbered files, series).
std::string CubNumberedFile(const std::string& pattern, std::int32_t number);

// One rectangle of a model sheet, or a strip of `count` equal rectangles, the
// k-th at (x + k * stepX, y + k * stepY).
struct CubSheetRun {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t count = 1;
  std::int32_t stepX = 0, stepY = 0;
  const char* part = nullptr;  // what the rectangle shows, for whoever paints the sheet
};

// ---- what the pictures must be: every file a recipe can load ----

// How a recipe uses a file.
enum class CubTextureRole : std::uint8_t {
  Whole,     // loaded as a whole picture
  Sheet,     // a model sheet with its rectangles
  Grid,      // cut into tiles
  Measured,  // cut into tiles whose size follows from the picture's size
};

// A rectangle or tile cut from a file.
struct CubTextureRect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  const char* part = nullptr;
};

// One use of a file by one step, under one choice of the inputs.
struct CubTextureFileUse {
  std::string file;
  CubTextureRole role = CubTextureRole::Whole;
  std::vector<CubTextureRect> parts;  // in handle order; none for a whole picture
};

// The size a picture is drawn up at: sheets, whole pictures and measured
// pictures. `file` may hold '*', any run of characters but '/'; names are
// compared without regard to case, and the first entry that fits wins.
struct CubSheetLayout {
  const char* file = nullptr;
  std::int32_t width = 0, height = 0;
};

// A file as the pictures must provide it, all its uses merged.
struct CubTextureFile {
  std::string file;  // as the first recipe that names it spells it
  std::int32_t width = 0, height = 0;
  CubTextureRole role = CubTextureRole::Whole;  // of its first use
  std::vector<CubTextureRect> parts;            // every rectangle or tile cut from it, once
  std::vector<std::int32_t> groups;             // the groups that can load it, ascending
  const char* hint = nullptr;                   // what kind of picture it is
};

// Every file that any recipe of the built-in table can load, under every value
// of the inputs it reads, once each (names compared without regard to case),
// in order of the groups.
void CubForEachTextureFile(const std::function<void(const CubTextureFile&)>& visit);

// A size rule of a measured picture: the dimension must be a multiple of the
// divisor, else the process ends with the message. Divisor 0: no rule.
struct CubMeasureRule {
  std::int32_t divisor = 0;
  const char* message = nullptr;
  int line = 0;
};

class CubRecipeRun;

enum class CubTextureStepKind : std::uint8_t {
  Picture,       // the whole picture
  Sheet,         // the whole sheet, then one sub-image per rectangle
  Series,        // the pictures numbered first..last of a pattern
  Grid,          // the first `total` tiles of a grid, row by row
  GridAndWhole,  // a grid, then the same file once more as a whole picture
  MeasuredGrid,  // a grid whose tile size follows from the picture's size
  Screens,       // `total` drawable screens of width x height
  Code,          // cutting rules of the group's own
};

struct CubTextureStep {
  CubTextureStepKind kind = CubTextureStepKind::Picture;
  CubFileName file = {};
  std::span<const CubSheetRun> rectangles = {};  // Sheet
  std::int32_t first = 0, last = 0;              // Series
  std::int32_t total = 0;                        // Grid, GridAndWhole, MeasuredGrid, Screens
  std::int32_t columns = 0, rows = 0;            // grids
  // Tile size of a grid, screen size. In a measured grid 0 means the picture's
  // width / columns (height / rows).
  std::int32_t width = 0, height = 0;
  // Measured grid: the load failure and size checks (message null: none), and
  // whether the tiles go column by column (upper, lower, next column ...).
  const char* loadMessage = nullptr;
  int loadLine = 0;
  CubMeasureRule widthRule = {}, heightRule = {};
  bool columnMajor = false;
  void (*code)(CubRecipeRun& run) = nullptr;  // Code
  // Code: the files the code can load, for the inputs in `file.reads`.
  void (*describe)(const CubTextureInputs& inputs, std::vector<CubTextureFileUse>& out) = nullptr;
};

// Builders of the steps, so a recipe reads as its group table does.
constexpr CubTextureStep CubPictureStep(CubFileName file) {
  CubTextureStep s;
  s.kind = CubTextureStepKind::Picture;
  s.file = file;
  return s;
}
constexpr CubTextureStep CubSheetStep(CubFileName file, std::span<const CubSheetRun> rectangles) {
  CubTextureStep s;
  s.kind = CubTextureStepKind::Sheet;
  s.file = file;
  s.rectangles = rectangles;
  return s;
}
constexpr CubTextureStep CubSeriesStep(CubFileName pattern, std::int32_t first, std::int32_t last) {
  CubTextureStep s;
  s.kind = CubTextureStepKind::Series;
  s.file = pattern;
  s.first = first;
  s.last = last;
  return s;
}
constexpr CubTextureStep CubGridStep(CubFileName file, std::int32_t total, std::int32_t columns,
                                     std::int32_t rows, std::int32_t width, std::int32_t height,
                                     bool then_whole = false) {
  CubTextureStep s;
  s.kind = then_whole ? CubTextureStepKind::GridAndWhole : CubTextureStepKind::Grid;
  s.file = file;
  s.total = total;
  s.columns = columns;
  s.rows = rows;
  s.width = width;
  s.height = height;
  return s;
}
constexpr CubTextureStep CubScreensStep(std::int32_t count, std::int32_t width,
                                        std::int32_t height) {
  CubTextureStep s;
  s.kind = CubTextureStepKind::Screens;
  s.total = count;
  s.width = width;
  s.height = height;
  return s;
}
constexpr CubTextureStep CubCodeStep(
    void (*code)(CubRecipeRun& run),
    void (*describe)(const CubTextureInputs&, std::vector<CubTextureFileUse>&) = nullptr,
    std::uint8_t reads = 0) {
  CubTextureStep s;
  s.kind = CubTextureStepKind::Code;
  s.code = code;
  s.describe = describe;
  s.file.reads = reads;
  return s;
}
// All columns x rows tiles of a measured grid, unless `total` is given.
constexpr CubTextureStep CubMeasuredGridStep(CubFileName file, std::int32_t columns,
                                             std::int32_t rows, const char* load_message,
                                             int load_line, CubMeasureRule width_rule,
                                             CubMeasureRule height_rule) {
  CubTextureStep s;
  s.kind = CubTextureStepKind::MeasuredGrid;
  s.file = file;
  s.columns = columns;
  s.rows = rows;
  s.total = columns * rows;
  s.loadMessage = load_message;
  s.loadLine = load_line;
  s.widthRule = width_rule;
  s.heightRule = height_rule;
  return s;
}

// The recipe of the groups firstGroup..lastGroup; each of them is still cached
// as a group of its own.
struct CubTextureRecipe {
  std::int32_t firstGroup = 0;
  std::int32_t lastGroup = 0;
  std::span<const CubTextureStep> steps = {};
  const char* hint = nullptr;  // what its pictures show, for whoever paints them
};

// One run of a recipe: the steps append through it, and the group's table
// begins at the slot of the first append.
class CubRecipeRun {
 public:
  CubRecipeRun(CubObjectFactory_CL& factory, const CubTextureInputs& inputs)
      : factory_(factory), inputs_(inputs) {}

  const CubTextureInputs& Inputs() const { return inputs_; }
  int* First() const { return first_; }

  void Push(int handle);
  void Push(const int* handles, std::int32_t count);
  // The fatal report of a picture that breaks its group's rule; the process ends.
  [[noreturn]] void Fatal(const char* message, int line);

  void RunStep(const CubTextureStep& step);

 private:
  void Note(int* slot) {
    if (!first_) first_ = slot;
  }
  void RunMeasuredGrid(const CubTextureStep& step);

  CubObjectFactory_CL& factory_;
  const CubTextureInputs& inputs_;
  int* first_ = nullptr;
};

// The recipes of one family of groups with the sizes of their pictures.
struct CubTextureArea {
  std::span<const CubTextureRecipe> recipes;
  std::span<const CubSheetLayout> layouts;
};

namespace CubTextureRecipes {

// The recipe of a group, null when it has none. Test recipes come first.
const CubTextureRecipe* Find(std::int32_t group);

// The built-in table, ascending and without overlaps.
std::span<const CubTextureRecipe> BuiltIn();

// The picture sizes of the built-in table, one list.
std::span<const CubSheetLayout> Layouts();
// The size a file is drawn up at; null when the list does not name it.
const CubSheetLayout* LayoutOf(const std::string& file);

// The families the built-in table is made of.
CubTextureArea Machines();
CubTextureArea Scenery();
CubTextureArea Effects();
CubTextureArea Cockpit();
CubTextureArea Interface();

}  // namespace CubTextureRecipes

// Puts recipes in front of the built-in table while it lives (tests).
class CubScopedTextureRecipes {
 public:
  explicit CubScopedTextureRecipes(std::span<const CubTextureRecipe> recipes);
  ~CubScopedTextureRecipes();
  CubScopedTextureRecipes(const CubScopedTextureRecipes&) = delete;
  CubScopedTextureRecipes& operator=(const CubScopedTextureRecipes&) = delete;

 private:
  std::span<const CubTextureRecipe> recipes_;
};
