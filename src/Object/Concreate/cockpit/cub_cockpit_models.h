// The models of the start-up cockpit's instruments, in local coordinates
// (y down, the front of a panel towards -z). Each is built once and shared by
// the classes and the model checks.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/cub_types.h"

struct CubCockpitFace {
  std::int32_t corners[4] = {0, 0, 0, 0};
  std::int32_t texture = 0;
};

struct CubCockpitModel {
  std::vector<CubModelPoint> points;
  std::vector<CubCockpitFace> faces;
};

namespace CubCockpitModels {
const CubCockpitModel& Shell();        // 37500: 99 points, 56 faces
const CubCockpitModel& Mfd();          // 37501: 332 points, 182 faces
const CubCockpitModel& Gauge();        // 37502, 37630-37640
const CubCockpitModel& MasterCaution();
const CubCockpitModel& Rwr();
const CubCockpitModel& WarningDisplay();
const CubCockpitModel& Hsi();
const CubCockpitModel& Volume();
const CubCockpitModel& MainDisplay();
const CubCockpitModel& Joystick();
const CubCockpitModel& Toggle();
const CubCockpitModel& Wheel();
const CubCockpitModel& Button();

// Model points of note.
inline constexpr std::int32_t kMfdFirstOsb = 308;
inline constexpr std::int32_t kLeverTip = 8;
inline constexpr std::int32_t kButtonFront = 8;
}  // namespace CubCockpitModels

// The points and faces an instrument object draws from its model.
class CubObj3d_CL;
struct CubCockpitBody {
  std::vector<CubModelPoint> points;
  std::vector<CubModelQuad> quads;

  // Copies the model's points into the object's point table.
  void Build(CubObj3d_CL* object, const CubCockpitModel& model);
  // Builds the points and hands every face to the object, textured.
  void AddFaces(CubObj3d_CL* object, const CubCockpitModel& model);
};
