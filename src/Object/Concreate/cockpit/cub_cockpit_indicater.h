// A needle gauge. The id it was made as (Type) names its dial; five of them follow
// a scene value with a sprung needle that overshoots and settles, the rest
// show a fixed picture.
#pragma once

#include <cstdint>

#include "Object/Concreate/cockpit/cub_cockpit_models.h"
#include "Object/cub_obj_3d.h"

class CubCockpitIndicater_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37502;
  static constexpr int kImagesPerSet = 3;

  CubCockpitIndicater_CL() = default;
  ~CubCockpitIndicater_CL() override;
  CubCockpitIndicater_CL(const CubCockpitIndicater_CL&) = delete;
  CubCockpitIndicater_CL& operator=(const CubCockpitIndicater_CL&) = delete;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  // Every gauge answers the class's id; Type names its dial.
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;

  // The scene value the gauge of this type follows (0 for the fixed ones).
  std::int32_t ReadTarget() const;
  // One frame of the needle's motion towards Target.
  void MoveNeedle();
  void DrawNeedle();

  std::int32_t Type = kTypeId;  // set by the factory before Init3d
  std::int32_t Target = 0;
  std::int32_t Angle = 0;
  std::int32_t Speed = 0;
  std::int32_t StepSize = 0;
  std::int32_t MaxSpeed = 0;
  std::int32_t MinAngle = 0;
  std::int32_t MaxAngle = 0;
  std::uint8_t Fixed = 1;
  std::uint8_t Spring = 0;
  std::uint8_t Mirrored = 0;
  int NeedleScreen = -1;
  std::int32_t NeedleWidth = 0;
  std::int32_t NeedleHeight = 0;
  CubCockpitBody Body;
};
