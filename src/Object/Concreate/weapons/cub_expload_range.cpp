/*
 * Deals blast damage from the collision callback and counts a kill by comparing hit points before
 * and after.
 */
#include "Object/Concreate/weapons/cub_expload_range.h"

#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"

void CubExploadRange_CL::Update() {
  // Removal waits for an Update that finds Age above 0, so a new blast outlives its first one.
  if (Age != 0) Remove();
  CubObjBillbord_CL::Update();
}

CubBoundingBox CubExploadRange_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-Radius, -Radius, 2 * Radius, 2 * Radius, Radius,
                                 2 * Radius);
}

bool CubExploadRange_CL::Collide(CubObjBase_CL* other) {
  const std::uint32_t before = other->GetHitPoints();
  // The origin counts, not the box: a large box reaching in is no hit.
  if (Distance3D(Pose, other->Pose) <= Radius)
    other->TakeDamage(static_cast<std::uint32_t>(Damage), this);
  // A target already at 0 is not counted again.
  if (CountKills == 1 && System && !CubBulletSupport::IsTerrain(other) &&
      !CubBulletSupport::IsPlainStructure(other) && before != 0 && other->GetHitPoints() == 0)
    ++System->Director.MedalStats[CubMedalStat::SupportAttackKills];
  return false;
}
