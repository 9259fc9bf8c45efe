/*
 * Draws a plant as two crossed upright panels when near and as one sprite when far, and plays a
 * rustle as the player moves through it. SetSize stores the dimensions that BuildModel turns into
 * ten points; Init3d links four half-panel quads to those points. Update runs the base step and
 * then the rustle test. DrawFar also turns the object, so its angles follow the camera while it is
 * far.
 */
#include "Object/Concreate/scenery/cub_general_tree.h"

#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery.h"
#include "kit/kit.h"

namespace {
// Corners and texture halves of the two crossed panels.
constexpr int kQuadCorners[4][4] = {{0, 1, 3, 2}, {1, 5, 4, 3}, {6, 1, 3, 8}, {1, 7, 9, 3}};
constexpr int kQuadTexture[4] = {0, 1, 0, 1};
constexpr std::int32_t kRustleMinHeight = 100;
constexpr int kNearFlirAlpha = 140;
constexpr int kFarFlirAlpha = 110;
}  // namespace

// Has to run before BuildModel, which reads both values; the halving is whole-number, so a width
// of 301 gives 150.
void CubGeneralTree_CL::SetSize(std::int32_t width, std::int32_t height) {
  panelHalfWidth = width / 2;
  panelHeight = height;
}

// Up is negative y and the foot is at 0: width 300 and height 400 give corners from -150 to 150
// across and -400 to 0 in y.
void CubGeneralTree_CL::BuildModel(std::uint8_t /*far_flag*/) {
  const std::int32_t b = panelHalfWidth, a = panelHeight;
  const std::int32_t xyz[10][3] = {{-b, -a, 0}, {0, -a, 0},  {-b, 0, 0}, {0, 0, 0},  {b, 0, 0},
                                   {b, -a, 0},  {0, -a, -b}, {0, -a, b}, {0, 0, -b}, {0, 0, b}};
  for (int i = 0; i < 10; ++i) {
    Points[i].x = xyz[i][0];
    Points[i].y = xyz[i][1];
    Points[i].z = xyz[i][2];
  }
  ModelPoints = Points;
  ModelPointCount = 10;
}

void CubGeneralTree_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  for (int q = 0; q < 4; ++q) {
    // The corners are pointers into this object's own Points, so rebuilding the model moves the
    // faces without linking them again.
    for (int k = 0; k < 4; ++k) Quads[q].corners[k] = &Points[kQuadCorners[q][k]];
    Quads[q].colorWord = 0;
    Quads[q].textureIndex = kQuadTexture[q];
    AddQuad(&Quads[q]);
  }
  CubScenery::PlaceOnGround(this);
  DrawDistance = 50000;
  // Map mode shows every tree as its far sprite.
  DetailDistance = System->Director.WireFrame != 0 ? 0 : 15000;
}

bool CubGeneralTree_CL::RustleConditionsHold() {
  if (rustleEnabled != 1 || panelHeight <= kRustleMinHeight) return false;
  if (std::abs(Pose.depth) > 500) return false;
  if (Pose.screenX < -300 || Pose.screenX > 940) return false;
  if (Pose.screenY < 0 || Pose.screenY > 1920) return false;
  const CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (!player) return false;
  const CubPose moved = player->GetFrameDisplacement();
  // Only movement across the ground counts, so a machine going straight up or down sets off
  // nothing.
  if (std::abs(moved.x) + std::abs(moved.z) == 0) return false;
  return !System->Camera.IsLocked();
}

void CubGeneralTree_CL::Update() {
  CubObj3d_CL::Update();
  RustleStep();
}

void CubGeneralTree_CL::RustleStep() {
  if (!RustleConditionsHold()) return;
  // Both draws every passing frame, sound or not: replays repeat them.
  const std::int32_t r = System->CommonCalc.Random(20);
  const std::int32_t s = System->CommonCalc.Random(100);
  CubSoundManager_CL& sounds = System->SoundManager;
  if (sounds.IsSePlaying(kRustleSound) || sounds.IsSePlaying(kRustleSound2)) return;
  // The last argument varies round 16000: r = 0 gives 14400 and r = 10 gives 16000.
  sounds.PlaySe(s >= 50 ? kRustleSound2 : kRustleSound, 0, 90, 16000 * (90 + r) / 100);
}

CubBoundingBox CubGeneralTree_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-150, -150, 300, 300, 0, panelHeight);
}

void CubGeneralTree_CL::DrawQuad(CubModelQuad* quad) {
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 10, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kNearFlirAlpha);
  }
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGeneralTree_CL::DrawFar() {
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 10, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kFarFlirAlpha);
  }
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  // Without a texture table the sprite gets -1 instead of reading through a null pointer.
  DrawSprite(TextureTable ? TextureTable[kFarTexture] : -1, -2 * view.roll, Scale, 1);
  // The panels face the camera's heading when the tree next comes near.
  SetAngles(CubAngles{0, view.heading, 0});
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
