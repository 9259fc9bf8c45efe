// The instruments of the cockpit start-up scene. Every group holds its
// pictures three times, day, night (or blue) and dark, so that switching the
// cockpit lighting never loads anything.
#include <array>
#include <string>
#include <string_view>

#include "Control/cub_object_factory.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "kit/kit.h"

namespace {

// Sets up, at compile time, which pictures every cockpit group loads and in what order, together
// with the sizes those pictures have. Most groups differ only in directory and picture numbers: a
// step keeps a name chooser, which looks up the directory by group and picks the lighting set when
// the recipe runs. The shell, group 37500, cuts tiles by measured sizes, so it has a loader and a
// describer of its own that must name the same files and cuts. Handles are found by position, so
// the order of sets and ranges is part of the contract with the drawing code.
constexpr char kBoot[] = "./res/texture/boot/";

// Ties a group number to its directory below kBoot. Several groups may share a directory and take
// different pictures from it, as 37510 and 37513 do with "joystick".
struct Instrument {
  std::int32_t group;
  const char* directory;
  bool alwaysNight;  // has no blue set
};
// The first row doubles as the fallback of InstrumentOf, so it has to stay first; the order of the
// others is free.
constexpr Instrument kInstruments[] = {
    {37500, "cockpit", false},
    {37501, "mfd", false},
    {37502, "indicater", false},
    {37503, "mst_caution", true},
    {37505, "rwr", false},
    {37506, "warning_display", false},
    {37507, "hsi", false},
    {37508, "volume", false},
    {37509, "main_display", false},
    {37510, "joystick", false},
    {37511, "toggle", false},
    {37512, "wheel", false},
    {37513, "joystick", false},
    {37600, "button", true},
    {37601, "button", true},
    {37602, "button", true},
    {37603, "button", true},
    {37630, "indicater/speed", false},
    {37631, "indicater/alt", false},
    {37632, "indicater/acceleration", false},
    {37633, "indicater/climb", false},
    {37634, "indicater/adi", false},
    {37635, "indicater/oil_press", false},
    {37636, "indicater/engine", false},
    {37637, "indicater/wing", false},
    {37638, "indicater/fuel", false},
    {37639, "indicater/flow", false},
    {37640, "indicater/engine", false},
};

// A linear search that cannot fail: an unlisted group gets the cockpit row. A recipe added below
// with Sets steps therefore needs its own row here, or it takes its pictures from "cockpit".
const Instrument& InstrumentOf(std::int32_t group) {
  for (const Instrument& i : kInstruments)
    if (i.group == group) return i;
  return kInstruments[0];  // every group of this file is in the list
}

const char* SecondSetOf(const CubTextureInputs& in) {
  // Any bootColour other than 0 means blue. With bootColour 1, group 37505 gets "blue", while
  // 37503 stays at "night" because of alwaysNight.
  return InstrumentOf(in.group).alwaysNight || in.bootColour == 0 ? "night" : "blue";
}

// The picture patterns of a set; "tex" + two capital hexadecimal digits.
std::string SetPattern(const CubTextureInputs& in, const char* set) {
  // The number stays open because one pattern serves a whole series. Group 37630 by day gives
  // "./res/texture/boot/indicater/speed/day/tex%02X.bmp", and picture 10 of a series is then
  // tex0A.bmp.
  return std::string(kBoot) + InstrumentOf(in.group).directory + "/" + set + "/tex%02X.bmp";
}
std::string DaySet(const CubTextureInputs& in) { return SetPattern(in, "day"); }
std::string SecondSet(const CubTextureInputs& in) { return SetPattern(in, SecondSetOf(in)); }
std::string DarkSet(const CubTextureInputs& in) { return SetPattern(in, "dark"); }

// The order day, second, dark fixes where each set's handles lie. Only the second chooser depends
// on bootColour, so only it declares that input; a chooser that starts to read another input must
// declare it too.
constexpr CubFileName kSets[3] = {
    {.choose = &DaySet},
    {.choose = &SecondSet, .reads = kCubReadsBootColour},
    {.choose = &DarkSet},
};

// Both ends are included, so {4, 4} is a single picture.
struct Range {
  std::int32_t first, last;
};

// Each set's pictures in order, set after set; then, for the lamp groups, one
// extra picture of each set.
template <std::size_t R, std::size_t Extra = 0>
constexpr std::array<CubTextureStep, 3 * R + 3 * Extra> Sets(const Range (&ranges)[R],
                                                             std::int32_t extra = 0) {
  // Counts steps, not pictures: kButton0 has two ranges and an extra, so 3 * 2 + 3 = 9 steps for
  // 33 pictures. Extra is a switch, 0 or 1, since the branch below writes three steps whatever its
  // value.
  std::array<CubTextureStep, 3 * R + 3 * Extra> steps{};
  std::size_t n = 0;
  // Sets are the outer loop, so a set's pictures stay together. With kTwo, day is at handles 0-1,
  // the second set at 2-3 and dark at 4-5.
  for (const CubFileName& set : kSets)
    for (const Range& r : ranges) steps[n++] = CubSeriesStep(set, r.first, r.last);
  // The extras follow all three sets and so leave the spacing between sets alone. For kCaution the
  // sets fill 0-29 and picture 0x0B comes at 30, 31 and 32.
  if constexpr (Extra != 0)
    for (const CubFileName& set : kSets) steps[n++] = CubSeriesStep(set, extra, extra);
  return steps;
}

constexpr Range kThree[] = {{1, 3}};
constexpr Range kTwo[] = {{1, 2}};
constexpr Range kMfd[] = {{0x01, 0x20}};
constexpr Range kCaution[] = {{0x01, 0x0A}};
constexpr Range kVolume[] = {{1, 4}};
constexpr Range kSix[] = {{1, 6}};
constexpr Range kFive[] = {{1, 5}};
// Leaves out picture 3, yet still gives three per set, the same count as group 37510 takes from
// this directory.
constexpr Range kJoystick2[] = {{1, 2}, {4, 4}};
// The lamp buttons: five unlit pictures, then five lit ones; the four kinds
// differ in their fifth pair.
constexpr Range kButton0[] = {{0x01, 0x05}, {0x09, 0x0D}};
// A lit picture has the number of its unlit one plus 8, here 0x06 and 0x0E, and lies five handles
// after it.
constexpr Range kButton1[] = {{0x01, 0x04}, {0x06, 0x06}, {0x09, 0x0C}, {0x0E, 0x0E}};
constexpr Range kButton2[] = {{0x01, 0x04}, {0x07, 0x07}, {0x09, 0x0C}, {0x0F, 0x0F}};
constexpr Range kButton3[] = {{0x01, 0x04}, {0x08, 0x08}, {0x09, 0x0C}, {0x10, 0x10}};

constexpr auto kMfdSteps = Sets(kMfd);
constexpr auto kGaugeSteps = Sets(kThree);
// Extra cannot be deduced from the arguments, so R is spelled out as well; it must equal the
// number of ranges or the call does not compile.
constexpr auto kCautionSteps = Sets<1, 1>(kCaution, 0x0B);
constexpr auto kTwoSteps = Sets(kTwo);
constexpr auto kVolumeSteps = Sets(kVolume);
constexpr auto kSixSteps = Sets(kSix);
constexpr auto kFiveSteps = Sets(kFive);
constexpr auto kJoystick2Steps = Sets(kJoystick2);
constexpr auto kButton0Steps = Sets<2, 1>(kButton0, 0x11);
constexpr auto kButton1Steps = Sets<4, 1>(kButton1, 0x11);
constexpr auto kButton2Steps = Sets<4, 1>(kButton2, 0x11);
constexpr auto kButton3Steps = Sets<4, 1>(kButton3, 0x11);

// ---- the cockpit shell (37500) ----

// Four day pictures are measured once; their sizes cut the tiles of all three sets.
struct ShellSizes {
  // The suffixes are the hexadecimal picture numbers.
  std::int32_t w22 = 0, h22 = 0, w2C = 0, h2C = 0, w1D = 0, h1D = 0, w01 = 0, h01 = 0;
};

std::string ShellFile(const char* set, std::int32_t n) {
  return CubNumberedFile(std::string(kBoot) + "cockpit/" + set + "/tex%02X.bmp", n);
}
// In the blue lighting the dark set's counter digits have their own picture.
std::string ShellTex22(const char* set, bool blue) {
  // Compares the text, not the pointers. Only the dark set under blue lighting gets tex22b; the
  // blue set itself uses its plain tex22.
  const bool own = blue && std::string_view(set) == "dark";
  return std::string(kBoot) + "cockpit/" + set + (own ? "/tex22b.bmp" : "/tex22.bmp");
}

// Loads the picture only to read its size and deletes it again, so this handle never joins the
// group.
void Measure(const std::string& file, std::int32_t& w, std::int32_t& h) {
  const int picture = LoadGraphWithFallback(file);
  int width = 0, height = 0;
  GetGraphSize(picture, &width, &height);
  DeleteGraph(picture, 0);
  w = width;
  h = height;
}

// Each set pushes 56 handles, so the second set starts at 56 and dark at 112. Within a set: 0-27
// whole pictures, 28 left switch half, 29-32 whole pictures, 33-42 tex22 digits, 43-44 tex2C, 45
// right switch half, 46-55 tex01 digits.
void LoadShell(CubRecipeRun& run) {
  ShellSizes s;
  Measure(ShellFile("day", 0x22), s.w22, s.h22);
  Measure(ShellFile("day", 0x2C), s.w2C, s.h2C);
  Measure(ShellFile("day", 0x1D), s.w1D, s.h1D);
  Measure(ShellFile("day", 0x01), s.w01, s.h01);
  const bool blue = run.Inputs().bootColour != 0;
  const char* sets[3] = {"day", blue ? "blue" : "night", "dark"};
  for (const char* set : sets) {
    // This includes tex01 as a whole picture; the end of the loop pushes it again, cut into ten
    // digits.
    for (std::int32_t n = 0x01; n <= 0x1C; ++n) run.Push(LoadGraphWithFallback(ShellFile(set, n)));
    // Both halves of tex1D are cut now; the right one is pushed later, at 45.
    int switch_halves[2];
    LoadGraphGrid(ShellFile(set, 0x1D), 2, 2, 1, s.w1D / 2, s.h1D, switch_halves);
    run.Push(switch_halves[0]);
    for (std::int32_t n = 0x1E; n <= 0x21; ++n) run.Push(LoadGraphWithFallback(ShellFile(set, n)));
    int tiles[10];
    LoadGraphGrid(ShellTex22(set, blue), 10, 10, 1, s.w22 / 10, s.h22, tiles);
    run.Push(tiles, 10);
    // The buffer is reused; only its first two entries are filled and pushed here.
    LoadGraphGrid(ShellFile(set, 0x2C), 2, 2, 1, s.w2C / 2, s.h2C, tiles);
    run.Push(tiles, 2);
    run.Push(switch_halves[1]);
    LoadGraphGrid(ShellFile(set, 0x01), 10, 10, 1, s.w01 / 10, s.h01, tiles);
    run.Push(tiles, 10);
  }
}

// Mirrors a measured cut without loading anything, taking the size from the day picture as the
// loader does. A 256 x 128 sheet in two columns gives parts at x 0 and 128, each 128 x 128.
// Without a layout the parts remain, with size zero.
CubTextureFileUse ShellGrid(const std::string& file, const std::string& day_file,
                            std::int32_t columns) {
  CubTextureFileUse use{file, CubTextureRole::Measured, {}};
  const CubSheetLayout* size = CubTextureRecipes::LayoutOf(day_file);
  const std::int32_t w = size ? size->width / columns : 0, h = size ? size->height : 0;
  for (std::int32_t c = 0; c < columns; ++c) use.parts.push_back({c * w, 0, w, h, nullptr});
  return use;
}

// Has to follow LoadShell whenever that changes. It lists files rather than handles, so both
// halves of tex1D stand together here and a set has 36 entries.
void DescribeShell(const CubTextureInputs& in, std::vector<CubTextureFileUse>& out) {
  const bool blue = in.bootColour != 0;
  const char* sets[3] = {"day", blue ? "blue" : "night", "dark"};
  for (const char* set : sets) {
    for (std::int32_t n = 0x01; n <= 0x1C; ++n)
      out.push_back({ShellFile(set, n), CubTextureRole::Whole, {}});
    out.push_back(ShellGrid(ShellFile(set, 0x1D), ShellFile("day", 0x1D), 2));
    for (std::int32_t n = 0x1E; n <= 0x21; ++n)
      out.push_back({ShellFile(set, n), CubTextureRole::Whole, {}});
    out.push_back(ShellGrid(ShellTex22(set, blue), ShellFile("day", 0x22), 10));
    out.push_back(ShellGrid(ShellFile(set, 0x2C), ShellFile("day", 0x2C), 2));
    out.push_back(ShellGrid(ShellFile(set, 0x01), ShellFile("day", 0x01), 10));
  }
}

// Loader and describer both choose names by bootColour, hence the declared input.
constexpr CubTextureStep kShellSteps[] = {
    CubCodeStep(&LoadShell, &DescribeShell, kCubReadsBootColour)};

constexpr const char kPanel[] = "cockpit instrument face, in day, night or blue, and dark lighting";

// Groups may share a step array and still load different pictures, because the choosers look at
// the group at run time: 37630 to 37640 all use kGaugeSteps, each with its own row in
// kInstruments.
constexpr CubTextureRecipe kRecipes[] = {
    {37500, 37500, kShellSteps, "cockpit panels; tex01 and tex22 ten digits, tex1D and tex2C "
                                "two switch states"},
    {37501, 37501, kMfdSteps, kPanel},
    {37502, 37502, kGaugeSteps, kPanel},
    {37503, 37503, kCautionSteps, "master caution lamp, unlit then lit"},
    {37505, 37507, kTwoSteps, kPanel},
    {37508, 37508, kVolumeSteps, kPanel},
    {37509, 37509, kSixSteps, kPanel},
    {37510, 37510, kGaugeSteps, kPanel},
    {37511, 37511, kFiveSteps, kPanel},
    {37512, 37512, kSixSteps, kPanel},
    {37513, 37513, kJoystick2Steps, kPanel},
    {37600, 37600, kButton0Steps, "lamp button, unlit then lit"},
    {37601, 37601, kButton1Steps, "lamp button, unlit then lit"},
    {37602, 37602, kButton2Steps, "lamp button, unlit then lit"},
    {37603, 37603, kButton3Steps, "lamp button, unlit then lit"},
    {37630, 37640, kGaugeSteps, "gauge: dial, needle, glass"},
};

// One size for all three lighting sets of a picture: the day set's measure
// cuts the others.
constexpr CubSheetLayout kLayouts[] = {
    {"./res/texture/boot/cockpit/*/tex01.bmp", 640, 64},
    {"./res/texture/boot/cockpit/*/tex22*.bmp", 640, 64},
    {"./res/texture/boot/cockpit/*/tex1D.bmp", 256, 128},
    {"./res/texture/boot/cockpit/*/tex2C.bmp", 256, 128},
    // The annunciator panel's background, drawn turned onto its 550 x 256 screen.
    {"./res/texture/boot/cockpit/*/tex03.bmp", 256, 550},
    {"./res/texture/boot/cockpit/*/tex*.bmp", 256, 256},
    {"./res/texture/boot/mfd/*/tex*.bmp", 256, 256},
    {"./res/texture/boot/indicater/*/tex*.bmp", 128, 128},
    {"./res/texture/boot/indicater/*/*/tex*.bmp", 128, 128},
    {"./res/texture/boot/mst_caution/*/tex*.bmp", 64, 64},
    {"./res/texture/boot/rwr/*/tex*.bmp", 256, 256},
    {"./res/texture/boot/warning_display/*/tex*.bmp", 256, 128},
    {"./res/texture/boot/hsi/*/tex*.bmp", 256, 256},
    {"./res/texture/boot/volume/*/tex*.bmp", 64, 64},
    {"./res/texture/boot/main_display/*/tex*.bmp", 256, 256},
    {"./res/texture/boot/joystick/*/tex*.bmp", 128, 128},
    {"./res/texture/boot/toggle/*/tex*.bmp", 32, 64},
    {"./res/texture/boot/wheel/*/tex*.bmp", 128, 128},
    {"./res/texture/boot/button/*/tex*.bmp", 64, 64},
};

}  // namespace

CubTextureArea CubTextureRecipes::Cockpit() { return {kRecipes, kLayouts}; }
