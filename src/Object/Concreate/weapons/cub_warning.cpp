/*
 * Works through its contacts: Collide may turn a ground unit of another side towards the shot, or
 * play a passing sound for the player. It answers false in every case and changes nothing in the
 * marker, so one marker can affect several objects. Update ends it as soon as it has aged.
 */
#include "Object/Concreate/weapons/cub_warning.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubWarning_CL::Update() {
  // Acts in the collision pass of the frame it was made in (and the next one
  // when made by a contact), then goes.
  if (Age != 0) Remove();
  CubObjBillbord_CL::Update();
}

CubBoundingBox CubWarning_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-HalfSize, -HalfSize, 2 * HalfSize, 2 * HalfSize, HalfSize,
                                 2 * HalfSize);
}

bool CubWarning_CL::Collide(CubObjBase_CL* other) {
  if (!System) return false;
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (other->Side != Side && other->GetCollisionClass() == kCollisionUnit &&
      other->AirFlag == 0 && other != player) {
    const std::int32_t skill = other->GetSkillLevel();
    const std::int32_t r = GetRand(20);
    // With a skill of 5 and the default bias of 10 the draw must be at least 15, so a higher skill
    // makes a unit turn less often.
    if (r >= skill + ReactionBias) {
      // From skill 7 on the unit faces where Origin lies; below that it only faces the marker.
      const CubPose& source = skill >= 7 ? Origin : Pose;
      CubAngles dir;
      CubObjBase_CL::DirectionTo(source, other->Pose, &dir);
      other->SetWaypointAhead(dir.heading);
    }
  }
  // The player's own shots stay silent, and so does a marker whose ProjectileType was left at 0.
  if (ProjectileType != 0 && !System->Camera.IsLocked() && other == player &&
      OwnerId != player->ObjectId) {
    const std::int32_t frequency = System->CommonCalc.Random(6000) + 6000;
    const bool loud = ProjectileType == 40000 || ProjectileType == 40006 ||
                      ProjectileType == 40008 || ProjectileType == 40010 ||
                      ProjectileType == 40022;
    CubSoundRequest request;
    request.sound = loud ? 102 : 101;
    request.source = Pose;
    request.angles = Angles;
    request.coneHalfAngle = 36000;
    request.audibleDistance = 7000;
    request.sender = ObjectId;
    request.volume = loud ? 500 : 255;
    request.frequency = frequency;
    System->SoundManager.PlaySeAt(request);
  }
  return false;
}
