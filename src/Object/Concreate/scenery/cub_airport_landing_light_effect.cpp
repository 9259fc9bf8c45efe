#include "Object/Concreate/scenery/cub_airport_landing_light_effect.h"

#include "kit/kit.h"

void CubAirportLandingLightEffect_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                                    CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  DrawDistance = 168000;
}

void CubAirportLandingLightEffect_CL::Draw() {
  CubObjBillbord_CL::Draw();
  const int image = ImageTable ? ImageTable[0] : -1;
  // DrawSprite leaves blending off, so the additive mode is set for each pass.
  for (int pass = 0; pass < 2; ++pass) {
    SetDrawBlendMode(2, 100);
    DrawSprite(image, 0, 4.0, 0);
  }
  SetDrawBlendMode(0, 255);
}
