/*
 * Sets up the pump through the base initialisation, its distances and then its faces, and picks by
 * texture index how a face is drawn: index 0 takes a flat colour from the system's table, another
 * index takes the textured path, tinted under night vision.
 */
#include "Object/Concreate/scenery/cub_oil_pump.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_prop_models.h"
#include "kit/kit.h"

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
}  // namespace

CubOilPump_CL::CubOilPump_CL() : Look(CubSceneryPropModels::kOilPump) {}

void CubOilPump_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 250000;
  DetailDistance = 250000;
  FadeBand = 40000;
  // It stands at the height it is given: the fields are laid out on the flat.
  Look.AddQuads(this);
}

void CubOilPump_CL::DrawQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 0) {
    // Unsigned, so one test rejects both ends: 0x10000003 gives entry 3, while a word of 0 wraps
    // to 0xF0000000 and draws nothing.
    const std::uint32_t entry = quad->colorWord - kFlatColourBase;
    if (entry >= static_cast<std::uint32_t>(CubSystemManager_CL::kColorCount)) return;
    const std::uint8_t* rgb = System->ColorTable[entry];
    DrawFlatQuad(quad, rgb[0], rgb[1], rgb[2]);
    return;
  }
  if (System->ObjectManager.IsFlirOn() == 1) SetDrawBright(0, 50, 0);
  CubObj3d_CL::DrawQuad(quad);
}

CubBoundingBox CubOilPump_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-910, -910, 1820, 1820, 0, 3150);
}
