/*
 * Copies the shared CCV model table into the object's own points and quads, and adds wreck effects
 * once its hit points are 0. Init3d fills the points through BuildModel, then ties each quad
 * corner to a point by address, so the point array must stay in place while the quads are in use.
 * Update times the wreck effects by Age, runs both base steps and puts the object on the draw list
 * last.
 */
#include "Object/Concreate/player/cub_ccv_type82_dummy.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "kit/kit.h"

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
// The computer-driven CCV's model: one table for both.
const CubPartModel& Model() { return CubVehicleModels::kCcv; }
}  // namespace

void CubCcvType82Dummy_CL::BuildModel(std::uint8_t /*far_flag*/) {
  const CubPartModel& m = Model();
  // The array holds 72 points, so a longer table is cut off there. The far flag is ignored: both
  // detail levels get the same points.
  for (std::size_t i = 0; i < m.points.size() && i < 72; ++i) {
    Points[i] = CubModelPoint{};
    Points[i].x = m.points[i].x;
    Points[i].y = m.points[i].y;
    Points[i].z = m.points[i].z;
  }
  ModelPoints = Points;
  ModelPointCount = 72;
}

void CubCcvType82Dummy_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(65535);
  DrawDistance = 450000;
  FadeBand = 20000;
  DetailDistance = 450000;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "CCV_TYPE82", sizeof Name - 1);
  HudCategory = 2;
  BuildModel(0);
  const CubPartModel& m = Model();
  for (std::size_t f = 0; f < m.faces.size() && f < 40; ++f) {
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[m.faces[f].corners[k]];
    Quads[f].colorWord = kFlatColourBase + static_cast<std::uint32_t>(m.faces[f].palette);
    Quads[f].textureIndex = m.faces[f].texture;
    AddQuad(&Quads[f]);
  }
}

void CubCcvType82Dummy_CL::Update() {
  // Burns as a wreck only once its own hit points are gone.
  if (HitPoints == 0) {
    if (Age % 20 == 0 && Age > 10) System->ObjectFactory.CreateObject(32003, Pose, Angles, 0);
    // Past age 105 a burst comes on every eighth frame (112, 120 and so on), with random extra
    // ones in between that grow more frequent after age 180.
    if (Age > 105 && (GetRand(3) == 0 || (Age > 180 && GetRand(2) == 0) || Age % 8 == 0)) {
      CubPose p = Pose;
      p.x += GetRand(800) - 400;
      p.y += GetRand(800) - 400;
      p.z += GetRand(800) - 400;
      for (std::int32_t type : {31001, 31003, 31004})
        System->ObjectFactory.CreateObject(type, p, Angles, 0);
      for (std::int32_t sound : {34, 36}) {
        CubSoundRequest r;
        r.sound = sound;
        r.mode = 0;
        r.source = Pose;
        r.angles = Angles;
        r.coneHalfAngle = 36000;
        r.audibleDistance = 180000;
        r.sender = ObjectId;
        r.volume = 400;
        System->SoundManager.PlaySeAt(r);
      }
    }
  }
  CubObj3d_CL::Update();
  --Age;
  CubObjBase_CL::Update();
  System->DrawList.AddObject(&System->Camera, this);
}
