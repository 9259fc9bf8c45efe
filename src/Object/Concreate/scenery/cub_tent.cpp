/*
 * Sets the tent up on the ground with one hit point and carries out its destruction: effects at
 * its pose, then the report naming the shooter, then removal. The collision box follows the
 * object's scale and the logic version.
 */
#include "Object/Concreate/scenery/cub_tent.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_prop_models.h"
#include "Object/cub_shooter.h"

namespace {
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBigSmoke = 32001;
}  // namespace

CubTent_CL::CubTent_CL() : Look(CubSceneryPropModels::kTent) {}

void CubTent_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                        const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1);
  Side = 1;
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}

void CubTent_CL::OnDestroyed(CubObjBase_CL* attacker) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kFlash, Pose, Angles, 0);
  factory.CreateObject(kBigSmoke, Pose, Angles, 0);
  const CubShooter shooter = CubShooterOf(attacker);
  System->Director.OnObjectDestroyed(this, shooter.id, shooter.type, CubKillClass::Vehicle);
  // Last, since the effects and the report above still use the tent and its pose.
  Remove();
}

CubBoundingBox CubTent_CL::GetBoundingBox() {
  const double s = Scale;
  // Older replays met the tent's smaller footprint.
  const double half = System && System->LogicVersion < 105 ? 650.0 : 750.0;
  // At scale 1 the box runs from -750 over 1500, or from -650 over 1300 before version 105. With
  // no system set yet the larger one applies.
  return CubBoundingBox::Upright(static_cast<std::int32_t>(-half * s), static_cast<std::int32_t>(-half * s),
                                 static_cast<std::int32_t>(2 * half * s),
                                 static_cast<std::int32_t>(2 * half * s), 0,
                                 static_cast<std::int32_t>(500 * s));
}
