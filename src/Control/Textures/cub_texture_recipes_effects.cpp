// The pictures of the sprite effects, weather, clouds, projectiles and
// training targets. An animated effect is a tile grid whose handle index is
// its frame number.
#include "Control/Textures/cub_texture_recipes.h"

namespace {

// Lists, for every effect group, the pictures to load and how to cut them into handles. Small
// constant step arrays come first, and the recipe table then ties group ranges to them, so several
// groups can share one array. Steps run in order, so a picture listed after a grid gets the handle
// behind the grid's last frame. Grid steps carry their own cell sizes; pictures loaded whole get
// theirs from the layout table at the end. Two choosers pick a name at run time, by mission or by
// group; the other file names are fixed literals.
#define TEX(name) "./res/texture/" name

// The dust of mission 6 is sand-coloured.
std::string DirtySmoke(const CubTextureInputs& in) {
  // Both pictures go through the same grid step, so they must share its layout of six frames.
  return in.mission == 6 ? TEX("dirty_smoke_s.bmp") : TEX("dirty_smoke.bmp");
}

std::string BigCloud(const CubTextureInputs& in) {
  // Counts from 1: group 34060 gives big_cloud01.bmp and 34062 gives big_cloud03.bmp. The recipe
  // range limits which numbers can occur.
  return CubNumberedFile(TEX("big_cloud%02d.bmp"), in.group - 34060 + 1);
}

// Shared by all effects that add a flash to their own pictures; there it comes last, so its handle
// follows theirs.
constexpr CubFileName kFlash = {.text = TEX("expload_flash.bmp")};

// The one rectangle covers the full 128 x 32 that the layout table gives this picture.
constexpr CubSheetRun kSearchLightRects[] = {
    {.x = 0, .y = 0, .width = 128, .height = 32, .part = "beam"}};

// A grid step takes the number of frames, columns, rows, then cell width and height. Here 4 frames
// in 2 x 2 cells of 64 x 64 need a 128 x 128 picture.
constexpr CubTextureStep kShadowSteps[] = {
    CubGridStep({.text = TEX("shadow.bmp")}, 4, 2, 2, 64, 64)};
// The beam is handle 0, the flash handle 1.
constexpr CubTextureStep kSearchLightSteps[] = {
    CubSheetStep({.text = "./Res/texture/model/search_light/texture01.bmp"}, kSearchLightRects),
    CubPictureStep(kFlash),
};
constexpr CubTextureStep kExpload01Steps[] = {
    CubGridStep({.text = TEX("expload01.bmp")}, 16, 8, 2, 96, 96)};
// The count may be smaller than the grid: 2 x 10 has 20 cells, of which 19 are cut. The picture
// must still be 512 x 2560 for the grid to fit.
constexpr CubTextureStep kExpload02Steps[] = {
    CubGridStep({.text = TEX("expload02.bmp")}, 19, 2, 10, 256, 256)};
// 18 of the 20 cells hold frames, so the last row is only half used.
constexpr CubTextureStep kExpload03Steps[] = {
    CubGridStep({.text = TEX("expload03.bmp")}, 18, 4, 5, 160, 160)};
// Ten cells, eight frames: five in the upper row, three in the lower.
constexpr CubTextureStep kSparkSteps[] = {
    CubGridStep({.text = TEX("spark01.bmp")}, 8, 5, 2, 128, 128)};
constexpr CubTextureStep kFlashSteps[] = {CubPictureStep(kFlash)};
constexpr CubTextureStep kSmokeSplashSteps[] = {CubPictureStep({.text = TEX("smoke_splash.bmp")})};
// The dust's cutting names a 4 x 1 grid, which holds only four of the six
// frames the effect draws; our dust pictures hold the six 160 x 160 frames in
// one row, 960 x 160, cut as a 6 x 1 grid.
constexpr CubTextureStep kDirtySmokeSteps[] = {
    CubGridStep({.choose = &DirtySmoke, .reads = kCubReadsMission}, 6, 6, 1, 160, 160)};
constexpr CubTextureStep kShockWaveSteps[] = {
    CubGridStep({.text = TEX("shock_wave.bmp")}, 4, 2, 2, 64, 64)};
constexpr CubTextureStep kTraceLineSteps[] = {CubPictureStep({.text = TEX("trace_line.bmp")})};
// Loads muzzle_flash1 to muzzle_flash3, without a leading zero. File numbers start at 1 but
// handles at 0, so file 3 is handle 2.
constexpr CubTextureStep kMuzzleFlashSteps[] = {
    CubSeriesStep({.text = TEX("muzzle_flash%d.bmp")}, 1, 3)};
constexpr CubTextureStep kFireBulletSmokeSteps[] = {
    CubGridStep({.text = TEX("bullet_fire_smoke.bmp")}, 6, 6, 1, 64, 64)};
constexpr CubTextureStep kMgFlashSteps[] = {
    CubGridStep({.text = TEX("bullet_mg_flash.bmp")}, 4, 4, 1, 64, 64)};
// The blank in the file name is real; the layout entry spells it the same way, and both must
// change together.
constexpr CubTextureStep kBulletMarkSteps[] = {CubPictureStep({.text = TEX("bullet mark.bmp")})};
constexpr CubTextureStep kMgSmokeSteps[] = {
    CubGridStep({.text = TEX("bullet_mg_smoke.bmp")}, 8, 8, 1, 64, 64)};
constexpr CubTextureStep kSandSmokeSteps[] = {CubPictureStep({.text = TEX("sand_smoke.bmp")})};
// 16 frames in 5 x 4 cells: three full rows and one frame in the fourth.
constexpr CubTextureStep kFlash01Steps[] = {
    CubGridStep({.text = TEX("flash01.bmp")}, 16, 5, 4, 128, 128)};
constexpr CubTextureStep kSmoke01Steps[] = {
    CubGridStep({.text = TEX("smoke01.bmp")}, 20, 5, 4, 128, 128)};
constexpr CubTextureStep kSmoke02Steps[] = {CubPictureStep({.text = TEX("smoke02.bmp")})};
// Seven full rows of five and one frame in the eighth make 36, on a 640 x 1024 picture.
constexpr CubTextureStep kFireSmokeSteps[] = {
    CubGridStep({.text = TEX("fire_smoke.bmp")}, 36, 5, 8, 128, 128)};
constexpr CubTextureStep kWhiteSmokeSteps[] = {CubPictureStep({.text = TEX("white_smoke.bmp")})};
// Serves groups 32006 and 33002; kStartShellSteps repeats the same cut of flare.bmp, so a new
// cutting has to be entered in both places.
constexpr CubTextureStep kFlareSteps[] = {CubGridStep({.text = TEX("flare.bmp")}, 2, 2, 1, 64, 64)};
constexpr CubTextureStep kSmokeCurtainSteps[] = {
    CubPictureStep({.text = TEX("smoke_curtain.bmp")})};
// Names no picture file, which is why this effect has no entry in the layout table either.
constexpr CubTextureStep kHeatHazeSteps[] = {CubScreensStep(5, 50, 10)};
constexpr CubTextureStep kDirtSteps[] = {CubGridStep({.text = TEX("dirt.bmp")}, 10, 10, 1, 32, 32)};
// Here the numbers have two digits, tex01 to tex03, unlike those of the muzzle flash.
constexpr CubTextureStep kDirtSplashSteps[] = {
    CubSeriesStep({.text = TEX("dirt_splash/tex%02d.bmp")}, 1, 3)};
// Six columns by three rows, all 18 cells used, on a 384 x 192 picture.
constexpr CubTextureStep kCannonFlashSteps[] = {
    CubGridStep({.text = TEX("120mm_muzzle_flash.bmp")}, 18, 6, 3, 64, 64)};
// All 15 frames lie in a single row, so the picture is 960 x 64 and cannot share the cutting
// above.
constexpr CubTextureStep kCannonFlashExSteps[] = {
    CubGridStep({.text = TEX("120mm_muzzle_flash_ex.bmp")}, 15, 15, 1, 64, 64)};
constexpr CubTextureStep kSparkEffectSteps[] = {
    CubPictureStep({.text = TEX("spark_effect.bmp")})};
constexpr CubTextureStep kBrakeDirtSteps[] = {CubPictureStep({.text = TEX("brake_dirt.bmp")})};
constexpr CubTextureStep kMarkSmokeSteps[] = {CubPictureStep({.text = TEX("mark_smoke.bmp")})};
// The cells are 14 x 54, so the sheet is 280 x 216: three full rows of 20 and six frames in the
// fourth. The flash follows at handle 66, so changing the frame count moves it.
constexpr CubTextureStep kFire01Steps[] = {
    CubGridStep({.text = TEX("fire01.bmp")}, 66, 20, 4, 14, 54),
    CubPictureStep(kFlash),
};
// Half as many frames as fire01, in cells of 30 x 60, so the flash is at handle 33 here. Code that
// draws both fires cannot use one fixed index for it.
constexpr CubTextureStep kFire02Steps[] = {
    CubGridStep({.text = TEX("fire02.bmp")}, 33, 10, 4, 30, 60),
    CubPictureStep(kFlash),
};
constexpr CubTextureStep kDummyBulletSteps[] = {
    CubGridStep({.text = TEX("dummy_bullet.bmp")}, 2, 2, 1, 64, 64)};
constexpr CubTextureStep kSnowStormSteps[] = {CubPictureStep({.text = TEX("snowstorm.bmp")})};
constexpr CubTextureStep kSnowSteps[] = {CubPictureStep({.text = TEX("snow.bmp")})};
constexpr CubTextureStep kStormSteps[] = {CubPictureStep({.text = TEX("storm.bmp")})};
constexpr CubTextureStep kRainSteps[] = {CubPictureStep({.text = TEX("rain.bmp")})};
// The two flare frames are handles 0 and 1, the flash is handle 2.
constexpr CubTextureStep kStartShellSteps[] = {
    CubGridStep({.text = TEX("flare.bmp")}, 2, 2, 1, 64, 64),
    CubPictureStep(kFlash),
};
// Twelve of the 15 cells are cut, the last row holding two. The night and evening clouds below use
// the same cutting, so a frame number means the same cell in all three.
constexpr CubTextureStep kCloudSteps[] = {
    CubGridStep({.text = TEX("cloud.bmp")}, 12, 5, 3, 256, 256)};
constexpr CubTextureStep kNightCloudSteps[] = {
    CubGridStep({.text = TEX("night_cloud.bmp")}, 12, 5, 3, 256, 256)};
constexpr CubTextureStep kEveCloudSteps[] = {
    CubGridStep({.text = TEX("eve_cloud.bmp")}, 12, 5, 3, 256, 256)};
// One array serves three groups, since the chooser works out the file from the group.
constexpr CubTextureStep kBigCloudSteps[] = {CubPictureStep({.choose = &BigCloud})};
constexpr CubTextureStep kNoiseSteps[] = {CubPictureStep({.text = TEX("noise_effect.bmp")})};
constexpr CubTextureStep kExploadFireSteps[] = {
    CubGridStep({.text = TEX("expload_fire01.bmp")}, 18, 5, 4, 128, 128)};
// Fills its 5 x 3 grid completely, while expload_fire01 above leaves two of its 20 cells out.
constexpr CubTextureStep kExpload04Steps[] = {
    CubGridStep({.text = TEX("expload04.bmp")}, 15, 5, 3, 128, 128)};
constexpr CubTextureStep kGunSmokeSteps[] = {CubPictureStep({.text = TEX("gun_smoke.bmp")})};
constexpr CubTextureStep kThunderSteps[] = {CubPictureStep({.text = TEX("thunder_flash.bmp")})};
// The projectile is handle 0 and the flash handle 1; kBullet07Steps keeps the same order.
constexpr CubTextureStep kBullet01Steps[] = {
    CubPictureStep({.text = TEX("bullet01.bmp")}),
    CubPictureStep(kFlash),
};
constexpr CubTextureStep kBullet07Steps[] = {
    CubPictureStep({.text = TEX("bullet07.bmp")}),
    CubPictureStep(kFlash),
};
// A single handle, with no flash behind it, so groups using this array have nothing at index 1.
constexpr CubTextureStep kMgunSteps[] = {CubPictureStep({.text = TEX("mgun.bmp")})};
constexpr CubTextureStep kBullet03Steps[] = {CubPictureStep({.text = TEX("bullet03.bmp")})};
// Six separate files, numbered 1 to 6, become handles 0 to 5.
constexpr CubTextureStep kResupplySteps[] = {
    CubSeriesStep({.text = TEX("bullet_resupply%d.bmp")}, 1, 6)};
constexpr CubTextureStep kSimTargetSteps[] = {CubPictureStep({.text = TEX("sim_target.bmp")})};

constexpr const char kExplosion[] = "explosion, animation frames";
constexpr const char kSmoke[] = "smoke, soft-edged, on black";
constexpr const char kGlow[] = "bright flash or glow, on black";
constexpr const char kCloud[] = "cloud sprites";
constexpr const char kProjectile[] = "projectile sprite";

// Each row gives the first and last group, both included, then the steps and a description of the
// pictures. Rows are in ascending order and do not overlap. A range shares one picture unless its
// step has a chooser: 32004 and 32005 both load white_smoke.bmp, and all 19 groups from 41000 on
// load sim_target.bmp, but 34060 to 34062 each get their own cloud.
constexpr CubTextureRecipe kRecipes[] = {
    {30019, 30019, kShadowSteps, "ground shadow, dark blob"},
    {30020, 30020, kSearchLightSteps, "search light and its beam"},
    {31000, 31000, kExpload01Steps, kExplosion},
    {31001, 31001, kExpload02Steps, kExplosion},
    {31002, 31002, kExpload03Steps, kExplosion},
    {31003, 31003, kSparkSteps, "sparks, animation frames"},
    {31004, 31004, kFlashSteps, kGlow},
    {31005, 31005, kSmokeSplashSteps, kSmoke},
    {31006, 31006, kDirtySmokeSteps, "dust cloud, six frames"},
    {31007, 31007, kShockWaveSteps, "shock-wave ring"},
    {31008, 31008, kTraceLineSteps, "tracer streak"},
    {31009, 31009, kMuzzleFlashSteps, kGlow},
    {31010, 31010, kFireBulletSmokeSteps, kSmoke},
    {31013, 31013, kMgFlashSteps, kGlow},
    {31014, 31014, kBulletMarkSteps, "bullet hole"},
    {31015, 31015, kFlashSteps, kGlow},
    {31020, 31020, kMgSmokeSteps, kSmoke},
    {31021, 31021, kSandSmokeSteps, kSmoke},
    {32000, 32000, kFlash01Steps, kExplosion},
    {32001, 32001, kSmoke01Steps, kSmoke},
    {32002, 32002, kSmoke02Steps, kSmoke},
    {32003, 32003, kFireSmokeSteps, "fire and smoke, animation frames"},
    {32004, 32005, kWhiteSmokeSteps, kSmoke},
    {32006, 32006, kFlareSteps, kGlow},
    {32007, 32008, kSmokeCurtainSteps, kSmoke},
    {32009, 32009, kHeatHazeSteps, "heat haze, drawn at run time"},
    {32010, 32010, kDirtSteps, "flying dirt clods"},
    {32011, 32011, kDirtSplashSteps, "dirt splash"},
    {32012, 32012, kCannonFlashSteps, kGlow},
    {32013, 32013, kCannonFlashExSteps, kGlow},
    {32014, 32014, kSparkEffectSteps, kGlow},
    {32015, 32015, kBrakeDirtSteps, kSmoke},
    {32016, 32016, kMarkSmokeSteps, kSmoke},
    {33000, 33000, kFire01Steps, "flames, animation frames"},
    {33001, 33001, kFire02Steps, "flames, animation frames"},
    {33002, 33002, kFlareSteps, kGlow},
    {33003, 33003, kDummyBulletSteps, kProjectile},
    {33005, 33005, kSnowStormSteps, "blowing snow"},
    {33006, 33006, kSnowSteps, "snowflakes"},
    {33007, 33007, kStormSteps, "storm streaks"},
    {33008, 33008, kRainSteps, "rain streaks"},
    {33101, 33101, kStartShellSteps, kGlow},
    {34000, 34000, kCloudSteps, kCloud},
    {34020, 34020, kNightCloudSteps, kCloud},
    {34040, 34040, kEveCloudSteps, kCloud},
    {34060, 34062, kBigCloudSteps, kCloud},
    {34102, 34102, kNoiseSteps, "screen noise"},
    {38000, 38000, kExploadFireSteps, kExplosion},
    {38001, 38001, kSmoke02Steps, kSmoke},
    {38002, 38002, kExpload04Steps, kExplosion},
    {38003, 38003, kGunSmokeSteps, kSmoke},
    {38004, 38004, kThunderSteps, "lightning flash"},
    {40000, 40000, kBullet01Steps, kProjectile},
    {40001, 40001, kMgunSteps, kProjectile},
    {40002, 40002, kBullet03Steps, kProjectile},
    {40004, 40004, kBullet03Steps, kProjectile},
    {40005, 40005, kMgunSteps, kProjectile},
    {40006, 40006, kBullet01Steps, kProjectile},
    {40007, 40007, kBullet07Steps, kProjectile},
    {40008, 40009, kMgunSteps, kProjectile},
    {40010, 40010, kFlashSteps, kGlow},
    {40012, 40012, kWhiteSmokeSteps, kSmoke},
    {40013, 40013, kFlashSteps, kGlow},
    {40015, 40015, kFlashSteps, kGlow},
    {40016, 40016, kBullet03Steps, kProjectile},
    {40017, 40017, kBullet01Steps, kProjectile},
    {40018, 40018, kBullet03Steps, kProjectile},
    {40022, 40022, kFlashSteps, kGlow},
    {40214, 40214, kResupplySteps, "ammunition pick-up"},
    {41000, 41018, kSimTargetSteps, "training target board"},
};

// Holds the sizes of pictures whose steps name none: single pictures and numbered series. A new
// one of these needs an entry here, whereas a grid step already implies its size, as columns times
// cell width by rows times cell height. A star covers a whole series, such as the three big
// clouds.
constexpr CubSheetLayout kLayouts[] = {
    {"./res/texture/model/search_light/*.bmp", 128, 32},
    {"./res/texture/expload_flash.bmp", 128, 128},
    {"./res/texture/smoke_splash.bmp", 128, 128},
    {"./res/texture/trace_line.bmp", 16, 128},
    {"./res/texture/muzzle_flash*.bmp", 128, 128},
    {"./res/texture/bullet mark.bmp", 32, 32},
    {"./res/texture/sand_smoke.bmp", 128, 128},
    {"./res/texture/smoke02.bmp", 128, 128},
    {"./res/texture/white_smoke.bmp", 64, 64},
    {"./res/texture/smoke_curtain.bmp", 256, 256},
    {"./res/texture/dirt_splash/*.bmp", 128, 128},
    {"./res/texture/spark_effect.bmp", 64, 64},
    {"./res/texture/brake_dirt.bmp", 64, 64},
    {"./res/texture/mark_smoke.bmp", 128, 128},
    {"./res/texture/snowstorm.bmp", 256, 256},
    {"./res/texture/snow.bmp", 64, 64},
    {"./res/texture/storm.bmp", 256, 256},
    {"./res/texture/rain.bmp", 64, 256},
    {"./res/texture/big_cloud*.bmp", 512, 256},
    {"./res/texture/noise_effect.bmp", 256, 256},
    {"./res/texture/gun_smoke.bmp", 128, 128},
    {"./res/texture/thunder_flash.bmp", 256, 256},
    {"./res/texture/bullet01.bmp", 32, 32},
    {"./res/texture/bullet07.bmp", 32, 32},
    {"./res/texture/mgun.bmp", 16, 16},
    {"./res/texture/bullet03.bmp", 32, 32},
    {"./res/texture/bullet_resupply*.bmp", 64, 64},
    {"./res/texture/sim_target.bmp", 128, 128},
};

#undef TEX

}  // namespace

CubTextureArea CubTextureRecipes::Effects() { return {kRecipes, kLayouts}; }
