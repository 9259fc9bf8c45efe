/*
 * Moves a thrown smoke grenade by its own simple ballistics and decides what each contact does to
 * it. Update applies gravity, moves the grenade and leaves puffs; Collide then either bounces it
 * off an object or sets it down on the terrain. Landing starts the countdown that Update runs down
 * to removal, and calls the support shell. Landed and Bounced carry state between the two methods.
 */
#include "Object/Concreate/weapons/cub_mark_smoke.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_explosive_sprite.h"
#include "Object/cub_ground.h"

using namespace CubBulletSupport;

void CubMarkSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  // Level: the climb comes from the vertical speed alone.
  angles.pitch = 0;
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Bounced = 0;
}

void CubMarkSmoke_CL::Update() {
  if (Age > 299) Remove();
  if (LandCountdown != 0 && --LandCountdown == 0) Remove();
  // Cleared for each update, which limits the grenade to one bounce per frame however many objects
  // it touches.
  Bounced = 0;
  CubPose step;
  if (Landed) {
    VerticalSpeed = 0;
  } else {
    VerticalSpeed = std::min(VerticalSpeed + 20, 700);
    step.z = -ForwardSpeed;
    CubCommonCalc_CL::RotateVector(&step, &Angles);
  }
  // Set after the rotation, so the heading turns only the forward part and gravity stays vertical.
  step.y = VerticalSpeed;
  MoveBy(step);
  if (Age > 10 && (!Landed || Age % 2 == 0)) Create(this, 32016, Pose, Angles);
  CubObjBillbord_CL::Update();
}

bool CubMarkSmoke_CL::Collide(CubObjBase_CL* other) {
  if (other->GetTypeId() == kSmokeScreenType || IsRemoved()) return false;
  const bool terrain = IsTerrain(other);
  const CubPose p = Pose;
  const CubPose d = GetFrameDisplacement();

  if (!terrain && !Bounced) {
    const CubBoundingBox b = AbsoluteBox(other);
    const std::int32_t start_y = p.y + d.y;
    // True when the frame began between the box's top and bottom. With the bottom at 0 and height
    // 3000, a start at -1000 came in from the side, one at -3200 from above.
    const bool side_entry = b.yBottom - b.height < start_y && start_y < b.yBottom;
    CubPose half = p;
    half.x += d.x / 2;
    half.y += d.y / 2;
    half.z += d.z / 2;
    // The midpoint of the frame's motion is tested too, since a fast grenade could be past a thin
    // box by its end.
    if (StrictlyInside(b, half) || StrictlyInside(b, p)) {
      CubPose back = p;
      back.x += 2 * (d.x / 2);
      back.y += 2 * (d.y / 2);
      back.z += 2 * (d.z / 2);
      SetPosition(back);
      // A fall at 700 rebounds at -140, and one at 200 or less stops. The roof case below
      // overwrites this result.
      VerticalSpeed = VerticalSpeed > 200 ? -(VerticalSpeed / 5) : 0;
      if (side_entry)
        Angles.heading = CubCommonCalc_CL::ReflectAngle(Angles.heading, other->Angles.heading);
      else
        VerticalSpeed = -300;  // a hop off a roof or a blow from below
      Bounced = 1;
      ForwardSpeed = static_cast<std::int32_t>(ForwardSpeed * 0.5);
      return true;
    }
  }
  if (Landed) return false;
  if (!terrain) return true;

  const CubGround_CL* ground = System ? System->ObjectManager.GetGround() : nullptr;
  if (!ground) return false;
  CubPose q = p;
  q.x += d.x;
  q.y += d.y;
  q.z += d.z;
  int moves = 0;
  // Starts at the previous position and steps towards the present one, as d points backwards.
  // Integer division can leave it slightly short, so the check after the loop also accepts the
  // present position.
  while (q.y < ground->HeightAt(q.x, q.y, q.z) && moves < 30) {
    q.x -= d.x / 30;
    q.y -= d.y / 30;
    q.z -= d.z / 30;
    ++moves;
  }
  if (q.y < ground->HeightAt(q.x, q.y, q.z) && p.y < ground->HeightAt(p.x, p.y, p.z))
    return false;
  q.y = ground->HeightAt(q.x, q.y, q.z);
  SetPosition(q);
  // Past the age of 10 that puffs wait for, so a grenade that lands early smokes at once.
  Age = 15;
  LandCountdown = kSmokeFrames;
  // Later terrain contacts return early on this flag, so support is called once.
  Landed = 1;
  VerticalSpeed = 0;
  CallSupport();
  return true;
}

void CubMarkSmoke_CL::CallSupport() {
  if (!System) return;
  CubObjBase_CL* shooter = System->ObjectManager.FindById(ShooterId);
  if (!shooter) return;
  CubAngles a;
  CubObjBase_CL::DirectionTo(Pose, shooter->Pose, &a);
  CubObjBase_CL* shell = Create(this, 40017, shooter->Pose, a);
  if (!shell) return;
  shell->OwnerId = OwnerId;
  shell->OwnerType = OwnerType;
}

void CubMarkSmoke_CL::Draw() { CubExplosiveSprite::Draw(this); }

CubBoundingBox CubMarkSmoke_CL::GetBoundingBox() { return LookAheadBox(this, 30); }
