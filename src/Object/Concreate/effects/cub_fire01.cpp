#include "Object/Concreate/effects/cub_fire01.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/effects/cub_expload_smoke_small.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {

constexpr std::int32_t kTrailPuff = 32002;
constexpr std::int32_t kGlowImage = 66;
// Each half of a ribbon plays 33 images, one step per drawn frame: the even
// ones 0 to 64 and the odd ones 1 to 65.
constexpr std::int32_t kLastFlameImage = 65;
// Puffs laid in the first frames of the flight linger longer and bigger.
constexpr std::uint32_t kThickTrailAge = 7;
// A negative life leaves the puff's own defaults.
void SetTrailPuff(CubObjBase_CL* puff, std::int32_t life, std::int32_t scale_offset) {
  if (life < 0) return;
  if (auto* p = dynamic_cast<CubExploadSmokeSmall_CL*>(puff)) {
    p->Life = life;
    p->ScaleOffset = scale_offset;
  }
}

}  // namespace

void CubFire01_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kFire, *this);
}

void CubFire01_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles /*angles*/,
                          const int* texture_table) {
  // Flung out at random, a little away from the wreck.
  CubCommonCalc_CL& calc = system->CommonCalc;
  CubAngles flung;
  flung.pitch = calc.Random(14000) - 8000;
  flung.heading = calc.Random(36000);
  flung.roll = 0;
  CubPose away;
  away.z = -(200 + calc.Random(250));
  CubAngles turn = flung;
  CubCommonCalc_CL::RotateVector(&away, &turn);
  pose.x += away.x;
  pose.y += away.y;
  pose.z += away.z;
  CubObj3d_CL::Init3d(system, pose, flung, texture_table);
  Life = calc.Random(15) + 8;
  Speed = calc.Random(200) + 600;
  DrawDistance = 1120000;
  DetailDistance = 1120000;
  FadeBand = 0;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kFire, *this);
}

void CubFire01_CL::Update() {
  if (static_cast<std::int64_t>(Age) >= Life) Remove();
  const CubPose kept = Pose;
  // It arcs over towards the ground.
  if (Angles.pitch < 8900 || Angles.pitch > 29000) AddAngles({270, 0, 0});
  CubPose step;
  step.z = -Speed;
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  MoveBy(step);
  Speed = std::max(Speed - 2, kSlowest);

  CubObjBase_CL* puff = System->ObjectFactory.CreateObject(kTrailPuff, kept, Angles, 0);
  if (Age <= kThickTrailAge)
    SetTrailPuff(puff, static_cast<std::int32_t>(37.5 - Age), 10 - static_cast<std::int32_t>(Age));
  else
    SetTrailPuff(puff, -1, 0);
  CubObj3d_CL::Update();
}

void CubFire01_CL::DrawQuad(CubModelQuad* quad) {
  CubObj3d_CL::DrawQuad(quad);
  if (quad->textureIndex + 2 > kLastFlameImage)
    quad->textureIndex -= 64;
  else
    quad->textureIndex += 2;
}

void CubFire01_CL::Draw() {
  CubObj3d_CL::Draw();
  if (!System->ObjectManager.IsFlirOn()) return;
  // Hot in night vision.
  SetDrawBlendMode(DX_BLENDMODE_ADD, AsByte(System->CommonCalc.Random(150) + 50));
  const double life = std::max(Life, 1);
  const double size = (life - Age) * 50.0 / life / 10.0 + 5.0;
  DrawSprite(TextureTable ? TextureTable[kGlowImage] : -1, 0, size, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
