/*
 * Keeps a looping flame sprite on the ground and sends up smoke objects at intervals. The end is
 * fixed at set-up on the system's frame counter, while Age drives the smoke interval and the flame
 * image. Draw adds a flickering glow when FLIR is on.
 */
#include "Object/Concreate/effects/cub_fire02.h"

#include "Object/Concreate/effects/cub_fire_smoke.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubFire02_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles /*angles*/,
                                 const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, CubAngles{}, image_table);
  EndFrame = System->FrameCounter + kBurnFrames;
  std::int32_t ground = 0;
  // With no ground found, the height passed in stands.
  if (GroundHeight(System, Pose, &ground)) Pose.y = ground + 199;
  SetSpriteReach(this, 50000, 6000);
}

void CubFire02_CL::Update() {
  if (EndFrame < System->FrameCounter) {
    Remove();
  } else if (Age % kSmokeEvery == 0) {
    // Laid at ages 0, 20, 40 and so on, but not once the fire has expired. Smaller y is higher.
    CubPose above = Pose;
    above.y -= 600;
    System->ObjectFactory.CreateObject(CubFireSmoke_CL::kTypeId, above, Angles, 0);
  }
  CubObjBillbord_CL::Update();
}

void CubFire02_CL::Draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(Age % kFlameFrames)),
             -2 * CameraRoll(System), 25.0, 1);
  if (FlirOn(System)) {
    // The glow of the heat in night vision: a flickering flash over the flames.
    const int glow = AsByte(System->CommonCalc.Random(30) - 106);
    // The sum is negative and is taken as a byte: -106 becomes 150.
    SetDrawBlendMode(DX_BLENDMODE_ADD, glow);
    // The glow image sits right after the flames, at index 33.
    DrawSprite(ImageOf(ImageTable, kFlameFrames), 0,
               System->CommonCalc.Random(30) / 10.0 + 40.0, 0);
  }
  EndBlend();
}
