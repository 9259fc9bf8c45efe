/*
 * Flies a lobbed shell and bursts it with two blasts of different reach. Update takes the
 * horizontal motion from the angles and the vertical motion from FallSpeed alone. Collide acts
 * once: a contact after the shell has ended is reported as a hit but sets off nothing more.
 */
#include "Object/Concreate/weapons/cub_bullet04.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_explosive_sprite.h"

using namespace CubBulletSupport;

void CubBullet04_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubExplosiveSprite::Init(this);
}

void CubBullet04_CL::Update() {
  if (Age >= 150) Remove();
  CubPose step;
  step.x = ExtraSide;
  step.z = ExtraForward - 1000;
  CubAngles turn = Angles;
  // The pitch still shortens the horizontal travel: at 60 degrees a step of 1000 covers 500, and
  // its vertical part is overwritten below.
  CubCommonCalc_CL::RotateVector(&step, &turn);
  // The fall speed is the whole of its vertical motion.
  step.y = FallSpeed;
  MoveBy(step);
  // Raised after the move, so a new value first counts in the next frame; from 0 it takes 50
  // frames to reach 2000.
  FallSpeed += 40;
  if (FallSpeed > 2000) FallSpeed = 2000;
  CubObjBillbord_CL::Update();
  ExtraForward = 0;
  ExtraSide = 0;
}

bool CubBullet04_CL::Collide(CubObjBase_CL* other) {
  using CubExplosiveSprite::Contact;
  const Contact contact = CubExplosiveSprite::Confirm(this, other, 300, false);
  if (contact == Contact::None) return false;
  if (contact == Contact::AlreadyEnded) return true;
  CubExplosiveSprite::Blast(this, 70, 3000);
  // Overlaps the first blast: within 3000 both reach, 70 + 30 = 100, and from there to 5000 only
  // the 30.
  CubExplosiveSprite::Blast(this, 30, 5000);
  Create(this, 32000, Pose, Angles);
  Create(this, 32001, Pose, Angles);
  Create(this, 31002, Pose, CubAngles{});
  CubPose ring = Pose;
  ring.y += 10;
  Create(this, 31007, ring, Angles);
  PlaySound(this, 34, 400);
  Remove();
  return true;
}

void CubBullet04_CL::Draw() { CubExplosiveSprite::Draw(this); }

CubBoundingBox CubBullet04_CL::GetBoundingBox() { return LookAheadBox(this, 300); }
