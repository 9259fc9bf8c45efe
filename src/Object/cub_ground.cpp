/*
 * Keeps a level ground and paints it, together with the sky and horizon behind it. Set-up stores
 * the texture table and leaves the backdrop off until colours are given; building the model then
 * lays out the grid points that drawing needs. A frame paints the backdrop first, as two bands of
 * strips running outwards from a projected horizon point, and then lays the cells with a visible
 * corner over it. Brightness and blending are global drawing state, so they are put back after the
 * cells. The last functions serve a ground whose window of cells moves with the camera.
 */
#include "Object/cub_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kGroundDrawDistance = 56000;
constexpr std::int32_t kNearVisibleDistance = 2048;
constexpr std::int32_t kFlatHorizonReach = 40000;
// A band is 30 graded strips, followed by 50 plain ones of 600 pixels that carry its last colour
// 30000 pixels further.
constexpr std::int32_t kBandSteps = 30;
constexpr std::int32_t kWideStrips = 50;
constexpr std::int32_t kWideStripHeight = 600;
constexpr int kNightMission = 6;

// Degrees of a whole-degree angle in the game's single-precision radians.
float Radians(std::int32_t degrees) { return static_cast<float>(degrees) * kCubRadian; }

struct ScreenPoint {
  std::int32_t x = 0, y = 0;
};

// The point `length` pixels from (x, y) in the direction of `degrees`.
ScreenPoint Along(double x, double y, double length, std::int32_t degrees) {
  const float a = Radians(degrees);
  return {static_cast<std::int32_t>(x + length * std::cos(a)),
          static_cast<std::int32_t>(y + length * std::sin(a))};
}

void FillQuarter(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c,
                 unsigned int colour) {
  DrawTriangle(a.x, a.y, b.x, b.y, c.x, c.y, colour, 1);
}

}  // namespace

// Darkest at the start of a flash: 15 or more gives 0, 10 gives 66 and 1 gives 186. A countdown of
// 0 gives 200, not full brightness, so PaintBackdrop leaves out the call when no flash is running.
std::uint8_t CubFlashBrightness(std::uint8_t countdown) {
  const double share = std::min<std::int32_t>(countdown, 15) * 200 / 15.0;
  const auto v = static_cast<std::uint8_t>(static_cast<std::int32_t>(200 - share));
  return v <= 10 ? 0 : v;
}

CubGround_CL::CubGround_CL() = default;

// ---- set-up ----

void CubGround_CL::InitGround(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObjBase_CL::Init(system, pose, angles);
  // Only the pointer is kept, so the table must outlive its use here.
  TextureTable = texture_table;
  BackdropOn = 0;
  DrawDistance = kGroundDrawDistance;
}

// Each word is split from its lowest byte up, and the painting takes the first three bytes as red,
// green and blue: 0x00FF8040 gives 0x40, 0x80, 0xFF. Words 1 and 2 grade the ground from the
// horizon outwards, words 3 and 4 the sky.
void CubGround_CL::SetColors(std::uint32_t color1, std::uint32_t color2, std::uint32_t color3,
                             std::uint32_t color4, std::int32_t ground_strip,
                             std::int32_t sky_strip) {
  const std::uint32_t words[4] = {color1, color2, color3, color4};
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 4; ++b) Colors[i][b] = static_cast<std::uint8_t>(words[i] >> (8 * b));
  // Magnitudes as unsigned, so that the lowest int does not overflow.
  const auto magnitude = [](std::int32_t v) {
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(v < 0 ? 0u - u : u);
  };
  GroundStripHeight = magnitude(ground_strip);
  // DrawGradientBand takes its direction from the sign of the strip height, and 0 counts as
  // upwards. A ground strip of 0 would send the plain strips over the sky; for the sky itself 0
  // does no harm.
  if (GroundStripHeight == 0) GroundStripHeight = 1;
  SkyStripHeight = magnitude(sky_strip);
  BackdropOn = 1;
}

void CubGround_CL::SetCellSize(std::int32_t x, std::int32_t z) {
  CellSizeX = x;
  CellSizeZ = z;
  // The points are not recomputed here; BeginStreamFrame does that once, however many changes came
  // before it.
  ModelDirty = 1;
}

std::uint32_t CubGround_CL::BandColor(int index) const {
  if (index < 0 || index > 3) return 0;
  const std::uint8_t* c = Colors[index];
  return static_cast<std::uint32_t>(c[0]) | static_cast<std::uint32_t>(c[1]) << 8 |
         static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[3]) << 24;
}

// ---- answers ----

std::int32_t CubGround_CL::HeightAt(std::int32_t, std::int32_t, std::int32_t) const {
  return Pose.y;
}

bool CubGround_CL::IsBelowSurface(CubObjBase_CL* object) {
  const CubPose pose = object->GetPose();
  // Heights grow downwards, so the lower edge is the position plus yBottom, summed in 64 bits to
  // avoid overflow. With the ground at 0, an object at -500 with a yBottom of 600 reaches 100 and
  // is below; one that just touches is not.
  const std::int64_t bottom = std::int64_t{pose.y} + object->GetBoundingBox().yBottom;
  return HeightAt(pose.x, pose.y, pose.z) < bottom;
}

bool CubGround_CL::IsPointVisible(const CubModelPoint& point) {
  if (point.depth < 0) return false;
  // As unsigned, a negative distance becomes a huge one and fails the range test.
  const auto distance = static_cast<std::uint32_t>(point.distance);
  if (distance > static_cast<std::uint32_t>(DrawDistance)) return false;
  // Close to the camera a cell can fill the screen while its corners lie far outside it, so the
  // screen test is skipped.
  if (distance <= static_cast<std::uint32_t>(kNearVisibleDistance)) return true;
  return point.screenX >= -200 && point.screenX <= 840 && point.screenY >= -200 &&
         point.screenY <= 680;
}

CubBoundingBox CubGround_CL::GetBoundingBox() {
  CubBoundingBox box;
  box.yBottom = 2048;
  box.sizeX = box.sizeZ = box.height = 2048;
  return box;
}

// ---- the flat grid ----

void CubGround_CL::BuildModel(std::uint8_t) {
  // The grid is centred on the ground's own position. Columns run toward larger x and rows toward
  // smaller z: four cells of 1000 would put x at -2000 to 2000 and the first row at z = 2000.
  const std::int32_t cx = CellX(), cz = CellZ();
  const std::int32_t half_x = kFlatCells * cx / 2, half_z = kFlatCells * cz / 2;
  for (int r = 0; r < kFlatPoints; ++r) {
    for (int c = 0; c < kFlatPoints; ++c) {
      CubModelPoint& p = FlatPoints[r * kFlatPoints + c];
      p = CubModelPoint{};
      p.x = c * cx - half_x;
      p.z = half_z - r * cz;
    }
  }
  // Without a source the tiles already in FlatTiles stay.
  if (FlatTileSource) std::copy_n(FlatTileSource, kFlatCells * kFlatCells, FlatTiles);
  ModelPoints = FlatPoints;
  ModelPointCount = kFlatPoints * kFlatPoints;
}

void CubGround_CL::Draw() {
  // The order matters: System is tested before PaintBackdrop uses it, and a false from
  // PaintBackdrop ends the frame before any cell is drawn.
  if (!System || !PaintBackdrop(kFlatHorizonReach, false) || !ModelPoints) return;
  for (int r = 0; r < kFlatCells; ++r) {
    for (int c = 0; c < kFlatCells; ++c) {
      const CubModelPoint* row = FlatPoints + r * kFlatPoints;
      // The corners go round the cell, not row by row, because the quad and the wire outline join
      // them in this order.
      const CellCorners corners{row + c, row + c + 1, row + kFlatPoints + c + 1,
                                row + kFlatPoints + c};
      if (!AnyCornerVisible(corners)) continue;
      const int graph = TextureTable ? TextureTable[FlatTiles[r * kFlatCells + c]] : -1;
      DrawCellPicture(corners, graph, false);
    }
  }
  EndCell();
}

// ---- the backdrop ----

bool CubGround_CL::PaintBackdrop(std::int32_t reach, bool dims_with_flash) {
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  // True means the caller may go on to draw its cells, so a backdrop that is switched off also
  // returns true. Only the wire view, which blackens the screen here, returns false.
  if (!BackdropOn) return true;
  if (System->DrawList.WireView) {
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 0), 1);
    return false;
  }
  const std::uint8_t flash = System->ObjectManager.FlashCountdown;
  if (dims_with_flash && !System->ObjectManager.IsFlirOn() && flash != 0) {
    const std::uint8_t v = CubFlashBrightness(flash);
    SetDrawBright(v, v, v);
  }

  const std::int32_t pitch = CubCommonCalc_CL::NormalizeAngle(-view.pitch);
  const std::int32_t heading = CubCommonCalc_CL::NormalizeAngle(-view.heading);
  std::int32_t roll = CubCommonCalc_CL::NormalizeAngle(-view.roll);
  std::int32_t direction = heading / 100 + 90;
  // Looking over the top the view is upside down: the horizon lies behind.
  if (pitch / 100 >= 90 && pitch / 100 <= 269) {
    // Half a turn on both direction and roll: the horizon point is taken from behind, and sky and
    // ground change sides.
    direction = heading / 100 + 270;
    roll += 18000;
  }

  const float d = Radians(direction);
  CubPose horizon;
  // Wrapped: a scripted camera may stand at the edge of the range.
  const std::int32_t ahead_x = static_cast<std::int32_t>(reach * std::cos(d));
  const std::int32_t ahead_z = static_cast<std::int32_t>(reach * std::sin(d));
  horizon.x = CubWrap(std::int64_t{eye.x} + ahead_x - Pose.x);
  // Dividing by 1.1 sets the horizon point a little below a raised eye: at an eye height of -11000
  // it lies at -10000.
  horizon.y = CubWrap(std::int64_t{static_cast<std::int32_t>(eye.y / 1.1)} - Pose.y);
  horizon.z = CubWrap(std::int64_t{eye.z} + ahead_z - Pose.z);
  ProjectToScreen(&horizon);
  std::int32_t sx = horizon.screenX, sy = horizon.screenY;
  // The bands are drawn from the horizon outwards; far off-screen points are
  // pulled in so that the strips' arithmetic stays small.
  if (sy >= 5000) sx /= 5, sy /= 5;
  // Both coordinates shrink together, so the point keeps its direction from the screen's origin:
  // (1000, -6000) becomes (200, -1200).
  if (sy <= -5000) sx /= 5, sy /= 5;
  if (sx >= 5000) sx /= 5, sy /= 5;
  if (sx <= -5000) sx /= 5, sy /= 5;

  // The negative strip height makes this band climb from the horizon, while the ground's positive
  // one descends.
  DrawGradientBand(sx, sy, roll, -SkyStripHeight, Colors[2], Colors[3]);

  std::uint8_t from[3], to[3];
  const bool flir = System->ObjectManager.IsFlirOn() != 0;
  const int lift = System->Director.MissionNumber == kNightMission ? 10 : 70;
  for (int i = 0; i < 3; ++i) {
    // A third of a byte is at most 85, so even with a lift of 70 the sum is 155 and cannot wrap.
    from[i] = flir ? static_cast<std::uint8_t>(Colors[0][i] / 3 + lift) : Colors[0][i];
    to[i] = flir ? static_cast<std::uint8_t>(Colors[1][i] / 3 + lift) : Colors[1][i];
  }
  DrawGradientBand(sx, sy, roll, GroundStripHeight, from, to);
  return true;
}

// Fills one side of the horizon through (px, py), tilted by roll, with strips laid edge to edge;
// e1 and e2 hold the edge where the last strip ended. From 60 to 120 the step is 2, so the strips
// run from 60 to 118, one step short of the end colour.
void CubGround_CL::DrawGradientBand(std::int32_t px, std::int32_t py, std::int32_t roll,
                                    std::int32_t strip, const std::uint8_t* from,
                                    const std::uint8_t* to) {
  double step[3];
  for (int i = 0; i < 3; ++i) step[i] = (to[i] - from[i]) / static_cast<double>(kBandSteps);
  const std::int32_t a = roll / 100;

  ScreenPoint e1 = Along(px, py, 1000, a);
  ScreenPoint e2 = Along(px, py, 1000, a + 180);
  unsigned int colour = GetColor(from[0], from[1], from[2]);
  for (std::int32_t i = 0; i < kBandSteps; ++i) {
    int channel[3];
    for (int k = 0; k < 3; ++k)
      channel[k] = (from[k] + static_cast<std::int32_t>(i * step[k])) & 0xFF;
    colour = GetColor(channel[0], channel[1], channel[2]);
    // Measured from the horizon each time, so that truncated pixels do not add up from strip to
    // strip.
    const ScreenPoint c = Along(px, py, static_cast<double>(strip) * (i + 1), a + 90);
    const ScreenPoint f1 = Along(c.x, c.y, 1000, a);
    const ScreenPoint f2 = Along(c.x, c.y, 1000, a + 180);
    // Two triangles sharing the diagonal from f1 to e2 make up one strip.
    FillQuarter(e1, e2, f1, colour);
    FillQuarter(f1, e2, f2, colour);
    e1 = f1;
    e2 = f2;
  }

  // The plain strips start where the graded ones ended: a strip of 8 gives m = 240, so they reach
  // from 840 to 30240. The product is taken in 64 bits because 30 strips can exceed an int.
  const std::int64_t m = std::llabs(std::int64_t{kBandSteps} * strip);
  for (std::int32_t k = 1; k <= kWideStrips; ++k) {
    const std::int64_t reach = m + std::int64_t{kWideStripHeight} * k;
    const double o = static_cast<double>(strip > 0 ? reach : -reach);
    const ScreenPoint c = Along(px, py, o, a + 90);
    const ScreenPoint f1 = Along(c.x, c.y, 2000, a);
    const ScreenPoint f2 = Along(c.x, c.y, 2000, a + 180);
    FillQuarter(e1, e2, f1, colour);
    FillQuarter(f1, e2, f2, colour);
    e1 = f1;
    e2 = f2;
  }
}

// ---- cells ----

bool CubGround_CL::AnyCornerVisible(const CellCorners& c) {
  return IsPointVisible(*c.p00) || IsPointVisible(*c.p10) || IsPointVisible(*c.p11) ||
         IsPointVisible(*c.p01);
}

std::uint32_t CubGround_CL::MeanCornerDistance(const CellCorners& c) const {
  // Four 32-bit distances can exceed 32 bits, hence the wide sum. The mean is capped at
  // DrawDistance: 60000 comes back as 56000 under the initial setting.
  const std::uint64_t sum = std::uint64_t{static_cast<std::uint32_t>(c.p00->distance)} +
                            static_cast<std::uint32_t>(c.p10->distance) +
                            static_cast<std::uint32_t>(c.p11->distance) +
                            static_cast<std::uint32_t>(c.p01->distance);
  const std::uint64_t mean = sum / 4;
  const auto limit = static_cast<std::uint32_t>(DrawDistance);
  return mean > limit ? limit : static_cast<std::uint32_t>(mean);
}

void CubGround_CL::ShadeCell(double h, double q, double slope) {
  if (System->ObjectManager.IsFlirOn()) {
    auto g = static_cast<std::uint8_t>(static_cast<std::int32_t>(60 - 50 * h + 20 * q));
    if (System->Director.MissionNumber == kNightMission) g /= 5;
    SetDrawBright(0, g, 0);
  } else {
    // The value ends up in a byte and would wrap past 255, so h and q must keep it in range; h = 0
    // with q = 1 gives exactly 255.
    const auto v = static_cast<std::uint8_t>(static_cast<std::int32_t>(235 - slope * h + 20 * q));
    SetDrawBright(v, v, v);
  }
}

void CubGround_CL::DrawCellPicture(const CellCorners& c, int graph, bool transparent) {
  if (!System->DrawList.WireView) {
    DrawCellGraph(c, graph, transparent);
    return;
  }
  // The black filling hides the lines of cells drawn earlier behind this one.
  const unsigned int black = GetColor(0, 0, 0);
  DrawTriangle(c.p00->screenX, c.p00->screenY, c.p10->screenX, c.p10->screenY, c.p11->screenX,
               c.p11->screenY, black, 1);
  DrawTriangle(c.p11->screenX, c.p11->screenY, c.p01->screenX, c.p01->screenY, c.p00->screenX,
               c.p00->screenY, black, 1);
  const unsigned int edge = GetColor(150, 150, 0);
  const CubModelPoint* ring[5] = {c.p00, c.p10, c.p11, c.p01, c.p00};
  for (int i = 0; i < 4; ++i)
    DrawLine(ring[i]->screenX, ring[i]->screenY, ring[i + 1]->screenX, ring[i + 1]->screenY, edge,
             1);
}

void CubGround_CL::DrawCellGraph(const CellCorners& c, int graph, bool transparent) {
  CubAngles view;
  System->Camera.GetAngles(&view);
  // For headings from 135.01 to 225 degrees each corner moves one pixel inwards, with p00 taken as
  // the upper left and p11 as the lower right.
  const std::int32_t in = view.heading >= 13501 && view.heading <= 22500 ? 1 : 0;
  DrawModiGraph(c.p00->screenX + in, c.p00->screenY + in, c.p10->screenX - in,
                c.p10->screenY + in, c.p11->screenX - in, c.p11->screenY - in,
                c.p01->screenX + in, c.p01->screenY - in, graph, transparent ? 1 : 0);
}

void CubGround_CL::EndCell() {
  // Drawing settings last until changed, so without this the shade of the last cell would tint
  // whatever is drawn next.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 255, 0);
  } else {
    SetDrawBright(254, 254, 254);
  }
}

std::int32_t CubBlendCellHeight(double a, double b, double c, double d, double fu, double cx,
                                double fv, double cz) {
  // Blends along the top and bottom edges first, then between them, so cx and cz must not be 0.
  // Corners 0, 100, 200 and 400, halfway across and a quarter down, give 50 and 300, then 112.
  const double top = std::trunc(a + (b - a) * fu / cx);
  const double bottom = std::trunc(c + (d - c) * fu / cx);
  return static_cast<std::int32_t>(top + (bottom - top) * fv / cz);
}

bool CubGround_CL::BeginStreamFrame() {
  // On false the caller should leave this frame alone: Age has not advanced, and a pending model
  // change waits for the next frame that runs.
  if (!System || System->FrameSkip != 0) return false;
  ++Age;
  if (ModelDirty) {
    TransformModel(0);
    ModelDirty = 0;
  }
  return true;
}

void CubGround_CL::FollowWindow(std::int32_t columns, std::int32_t rows, std::int32_t cell_x,
                                std::int32_t cell_z) {
  // Columns count toward larger x and rows toward smaller z, as in the grid: 2 columns and 1 row
  // of 1000 move the ground by +2000 in x and -1000 in z.
  if (columns == 0 && rows == 0) return;
  CubPose by;
  // Wrapped as MoveBy wraps: the window follows a camera anywhere in the range.
  by.x = CubWrap(std::int64_t{columns} * cell_x);
  by.z = CubWrap(-std::int64_t{rows} * cell_z);
  MoveBy(by);
}
