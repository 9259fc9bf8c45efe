/*
 * Drops a bomb through the world: Init3d sets the draw ranges and builds the mesh, Update moves it
 * along its angles while the fall speed grows, and Collide ends it on terrain with a heavy
 * explosion. Contacts with anything else are ignored.
 */
#include "Object/Concreate/weapons/cub_bomb.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_heavy_explosion.h"

using namespace CubOrdnanceModels;

void CubBomb_CL::BuildModel(std::uint8_t) { mesh_.Build(BombPoints(), *this); }

void CubBomb_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                        const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 560000;
  DetailDistance = 560000;
  FadeBand = 6000;
  mesh_.Build(BombPoints(), *this);
  mesh_.AddFaces(kBombFaceTable, *this);
}

void CubBomb_CL::Update() {
  CubPose v;
  v.z = -ForwardSpeed;
  CubCommonCalc_CL::RotateVector(&v, &Angles);
  // This frame's step was turned before the nose goes down.
  AddAngles(CubAngles{30, 0, 0});
  // Added after the rotation, so the fall runs along world y whatever the nose angle. Starting
  // from 0 it is 0, 45, 90 and so on, held at 600 from the 14th increase.
  v.y += FallSpeed;
  MoveBy(v);
  FallSpeed = std::min(FallSpeed + kFallStep, kFallCap);
  CubObj3d_CL::Update();
}

bool CubBomb_CL::Collide(CubObjBase_CL* other) {
  if (other->GetTypeId() == CubBulletSupport::kSmokeScreenType || IsRemoved() ||
      !CubBulletSupport::IsTerrain(other))
    return false;
  CubHeavyExplosion::Explode(this, CubHeavyExplosion::kBomb);
  Remove();
  return true;
}

CubBoundingBox CubBomb_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-150, -360, 300, 720, 150, 300);
}
