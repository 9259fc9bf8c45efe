/*
 * Copies the V19E1 hull table into its own points and quads, then keeps the model's motion, wreck
 * effects and drawing going. Init3d fills the points before the base set-up, and its quads hold
 * pointers into that array, so a later BuildModel moves the corners without rebuilding the faces.
 * Update makes its one-time choices at age 0, then runs the wreck effects and base updates and
 * queues the model for drawing.
 */
#include "Object/Concreate/player/cub_v19e1_dummy.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"
#include "Object/cub_joint_manager.h"

namespace {
constexpr std::uint32_t kPaletteBase = 0x10000000;
}

void CubV19e1Dummy_CL::BuildModel(std::uint8_t far_flag) {
  // The one hull table the computer-driven V19E1 also carries.
  const CubPartModel& model = CubV19e1Models::kBody;
  auto write = [&](std::size_t i) {
    Points[i] = CubModelPoint{};
    Points[i].x = model.points[i].x;
    Points[i].y = model.points[i].y;
    Points[i].z = model.points[i].z;
  };
  // A far model rewrites only the points listed in LodPoints up to the -1 mark; the others keep
  // their values, so a full build must come first.
  if (far_flag) {
    for (std::int32_t index : LodPoints) {
      if (index == -1) break;
      if (index >= 0 && index < kPointCount) write(static_cast<std::size_t>(index));
    }
  } else {
    for (std::size_t i = 0; i < kPointCount; ++i) write(i);
  }
  ModelPoints = Points;
  ModelPointCount = kPointCount;
}

void CubV19e1Dummy_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  // The parts hang on the hull's points from the assembly on.
  BuildModel(0);
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0xFFFFFFFFu);
  DrawDistance = 450000;
  DetailDistance = 450000;
  FadeBand = 20000;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "V19E1", sizeof Name - 1);
  HudCategory = 2;
  const CubPartModel& model = CubV19e1Models::kBody;
  for (std::size_t f = 0; f < kQuadCount; ++f) {
    const CubPartFace& face = model.faces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    Quads[f].colorWord = kPaletteBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
}

void CubV19e1Dummy_CL::Update() {
  if (Age == 0) {
    const std::int32_t mission = System->Director.MissionNumber;
    if (mission >= 18 && mission <= 23) {
      Quads[kPanelQuads[0]].textureIndex = kPanelPictures[0];
      Quads[kPanelQuads[1]].textureIndex = kPanelPictures[1];
    }
    if (!ScenarioList && JointManager) {
      // Hit points are read just once for the motion, so a body that starts at 0 gets the wreck
      // motion, and one that loses them later keeps the motion it has.
      const std::int32_t motion = HitPoints == 0 ? kWreckMotion : kStandMotion;
      JointManager->SetMotionScript(System->Director.Executant.LoadJointScenario(motion));
    }
  }
  if (HitPoints == 0) CubKervZuzi12_CL::WreckStep(this);
  // Both updates count the age; it advances by one a frame.
  CubObj3d_CL::Update();
  --Age;
  CubObjBase_CL::Update();
  System->DrawList.AddObject(&System->Camera, this);
}
