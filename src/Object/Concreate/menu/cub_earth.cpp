/*
 * Draws the mission select globe: 24 by 16 quads on a sphere of radius 100, each numbered to match
 * one tile of the world map. SetMission swaps in a mission's tiles and popup strips, releasing the
 * old handles first. PopupCounter drives the popups: 0 means stopped, and once it is set to
 * another value Update counts it up and Draw takes the frame and the wipe height from it. A -1 in
 * a handle array marks an empty place.
 */
#include "Object/Concreate/menu/cub_earth.h"

#include <cmath>
#include <string>

#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr char kSource[] = "Object\\Concreate\\cub_earth";
constexpr int kLineMapWidth = 212;
constexpr int kLineMapHeight = 216;
constexpr int kLinePopupWidth = 241;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPopupAlpha = 220;
constexpr int kWipeFrames = 7;

constexpr float kRadian = 3.14159265f / 180.0f;

// Point 0 is the top pole, so the rings start at 1; the modulo joins column 24 back to column 0.
// The last ring point is Ring(14, 23) = 360, just before the bottom pole at 361.
int Ring(int k, int i) { return 1 + 24 * k + (i % 24); }

void DropAll(int* handles, int count) {
  for (int i = 0; i < count; ++i) {
    if (handles[i] != -1) DeleteGraph(handles[i]);
    handles[i] = -1;
  }
}

}  // namespace

CubEarth_CL::CubEarth_CL() {
  // ReleaseMaps runs at the first SetMission and in the destructor, so the handles must read as
  // empty from the start.
  for (int& h : MapTiles) h = -1;
  for (int& h : Popup1) h = -1;
  for (int& h : Popup2) h = -1;
}

CubEarth_CL::~CubEarth_CL() { ReleaseMaps(); }

void CubEarth_CL::ReleaseMaps() {
  DropAll(MapTiles, kQuads);
  DropAll(Popup1, kPopupFrames);
  DropAll(Popup2, kPopupFrames);
}

void CubEarth_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Points[0] = CubModelPoint{};
  Points[0].y = -100;
  Points[kPoints - 1] = CubModelPoint{};
  Points[kPoints - 1].y = 100;
  for (int k = 0; k < 15; ++k) {
    // The rings run from -79 to 75 degrees in steps of 11. For k = 0, r is 19 and y is -98, both
    // cut towards zero.
    const float a = static_cast<float>(-79 + 11 * k) * kRadian;
    const auto r = static_cast<std::int32_t>(100.0f * std::cos(a));
    const auto y = static_cast<std::int32_t>(100.0f * std::sin(a));
    for (int i = 0; i < 24; ++i) {
      const float b = static_cast<float>(15 * i - 90) * kRadian;
      CubModelPoint& p = Points[Ring(k, i)];
      p = CubModelPoint{};
      p.x = static_cast<std::int32_t>(static_cast<float>(r) * std::cos(b));
      p.y = y;
      p.z = static_cast<std::int32_t>(static_cast<float>(r) * std::sin(b));
    }
  }
  ModelPoints = Points;
  ModelPointCount = kPoints;
}

void CubEarth_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                         const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  BuildModel(0);
  CubModelPoint* top = &Points[0];
  CubModelPoint* bottom = &Points[kPoints - 1];
  for (int j = 0; j < kQuads; ++j) {
    CubModelQuad& q = Quads[j];
    q = CubModelQuad{};
    q.textureIndex = j;
    // The first row closes on the top pole by using it for two corners, the last row on the bottom
    // one; the 14 rows between join neighbouring rings. j = 25 gives k = 1 and i = 1, between
    // rings 0 and 1.
    if (j < 24) {
      q.corners[0] = top;
      q.corners[1] = top;
      q.corners[2] = &Points[Ring(0, j + 1)];
      q.corners[3] = &Points[Ring(0, j)];
    } else if (j < 360) {
      const int k = j / 24, i = j % 24;
      q.corners[0] = &Points[Ring(k - 1, i)];
      q.corners[1] = &Points[Ring(k - 1, i + 1)];
      q.corners[2] = &Points[Ring(k, i + 1)];
      q.corners[3] = &Points[Ring(k, i)];
    } else {
      const int i = j - 360;
      q.corners[0] = &Points[Ring(14, i)];
      q.corners[1] = &Points[Ring(14, i + 1)];
      q.corners[2] = bottom;
      q.corners[3] = bottom;
    }
    AddQuad(&q);
  }
  Popup1Frames = 0;
  Popup2Frames = 0;
  PopupCounter = 0;
}

std::int32_t CubEarth_CL::LoadPopup(const char* file, int* frames) {
  const int picture = LoadGraphWithFallback(file);
  if (picture == -1) return 0;
  int w = 0, h = 0;
  GetGraphSize(picture, &w, &h);
  // The strip must be whole screens wide: 1920 gives three frames. A file that does not load gives
  // 0 frames, which PopupFrame answers with -1.
  if (w % kScreenWidth != 0) {
    DeleteGraph(picture);
    if (System) System->FatalLog("ポップアップ画像の横幅が640で割りきれません", kSource, kLinePopupWidth);
    CubEndProcess();
  }
  // Only sixteen frames have a place; the rest of a longer strip is left out.
  std::int32_t count = w / kScreenWidth;
  if (count > kPopupFrames) count = kPopupFrames;
  for (std::int32_t f = 0; f < count; ++f)
    frames[f] = DerivationGraph(f * kScreenWidth, 0, kScreenWidth, kScreenHeight, picture);
  DeleteGraph(picture);
  return count;
}

void CubEarth_CL::SetMission(std::int32_t mission) {
  ReleaseMaps();
  PopupCounter = 0;
  if (mission < 0) return;
  char name[64];
  std::snprintf(name, sizeof name, "./Res/gui/world_map_tex%02d.bmp", mission);
  const int map = LoadGraphWithFallback(name);
  if (map != -1) {
    int w = 0, h = 0;
    GetGraphSize(map, &w, &h);
    if (w % kColumns != 0 || h % kRows != 0) {
      DeleteGraph(map);
      if (System) {
        if (w % kColumns != 0)
          System->FatalLog("世界地図の横幅が分割数(24)で割りきれません。", kSource, kLineMapWidth);
        else
          System->FatalLog("世界地図の縦幅が分割数(16)で割りきれません。", kSource, kLineMapHeight);
      }
      CubEndProcess();
    }
    // A 2400 x 1600 map gives tiles of 100 x 100. The index r * 24 + c equals the j of the quad in
    // that row and column, so tile and quad share one number.
    const int tw = w / kColumns, th = h / kRows;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        MapTiles[r * kColumns + c] = DerivationGraph(c * tw, r * th, tw, th, map);
    DeleteGraph(map);
  }
  Popup1Frames = 0;
  std::snprintf(name, sizeof name, "./Res/gui/mission_select_popup1_%02d.bmp", mission);
  Popup1Frames = LoadPopup(name, Popup1);
  Popup2Frames = 0;
  std::snprintf(name, sizeof name, "./Res/gui/mission_select_popup2_%02d.bmp", mission);
  Popup2Frames = LoadPopup(name, Popup2);
}

void CubEarth_CL::Update() {
  if (PopupCounter != 0) ++PopupCounter;
  CubObj3d_CL::Update();
}

void CubEarth_CL::DrawQuad(CubModelQuad* quad) {
  CubObj3d_CL::DrawQuad(quad);
  // The mission's own map over the general one, where it has a tile.
  CubObj3d_CL::DrawQuadWithTable(quad, MapTiles);
}

// With first 3 and 4 frames, c = 4 gives 0, 5 and 6 give 1, and 11 wraps round to 0.
std::int32_t CubEarth_CL::PopupFrame(std::uint32_t c, std::int32_t first, std::int32_t frames) {
  if (frames <= 0 || c <= static_cast<std::uint32_t>(first)) return -1;
  // Each picture stands for two game frames; the strip repeats.
  return static_cast<std::int32_t>(((c - first) % (2u * frames)) / 2);
}

// c must not be below first, as the subtraction is unsigned; DrawPopup has that from PopupFrame's
// test. With first 3, c = 4 gives 68 and c = 10 reaches 480.
std::int32_t CubEarth_CL::WipeHeight(std::uint32_t c, std::int32_t first) {
  if (c > static_cast<std::uint32_t>(first + kWipeFrames)) return kScreenHeight;
  return static_cast<std::int32_t>(static_cast<double>(c - first) / kWipeFrames * kScreenHeight);
}

void CubEarth_CL::DrawPopup(const int* frames, std::int32_t count, std::int32_t first) {
  const std::int32_t f = PopupFrame(PopupCounter, first, count);
  if (f < 0) return;
  SetDrawArea(0, 0, kScreenWidth, WipeHeight(PopupCounter, first));
  DrawGraph(0, 0, frames[f], 1);
  // The clip goes back to the full screen so that the next drawing is not cut by this wipe.
  SetDrawArea(0, 0, kScreenWidth, kScreenHeight);
}

void CubEarth_CL::Draw() {
  if (TextureTable) DrawGraph(0, 0, TextureTable[kBackgroundImage], 1);
  CubObj3d_CL::Draw();
  if (PopupCounter == 0) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, kPopupAlpha);
  DrawPopup(Popup1, Popup1Frames, 3);
  DrawPopup(Popup2, Popup2Frames, 6);
  SetDrawArea(0, 0, kScreenWidth, kScreenHeight);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
