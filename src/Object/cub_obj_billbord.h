// Base of the objects drawn as camera-facing images.
#pragma once

#include <cstdint>

#include "Object/cub_obj_base.h"

class CubObjBillbord_CL : public CubObjBase_CL {
 public:
  void BuildModel(std::uint8_t far_flag) override;  // 1
  void Update() override;                           // 8
  // Nothing appears until a derived class overrides this and calls one of the sprite methods.
  void Draw() override {}                           // 9
  bool IsPointVisible(const CubPose& point) override;         // 20
  bool IsPointVisible(const CubModelPoint& point) override;   // 20
  virtual void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* image_table);  // 42

  // Fades over the last FadeBand units before DrawDistance and obeys RollFlag; the NoFade form
  // does neither and turns with the camera's roll.
  void DrawSprite(int graph, std::int32_t angle, double scale, std::uint8_t anchor);
  void DrawSpriteNoFade(int graph, std::int32_t angle, double scale, std::uint8_t anchor);

  std::int32_t DerivedInts[3] = {};
  // Held as a bare pointer, so the table has to outlive its use through this object.
  const int* ImageTable = nullptr;
  // InitBillboard sets this to 1, so a 0 for upright images has to be written after it.
  std::int8_t RollFlag = 0;
  std::uint8_t CircleFill = 0;
  unsigned int CircleColour = 0x646464;  // GetColor(100, 100, 100)

 private:
  // Both sprite forms; roll_flag 0 keeps the image upright while the camera rolls.
  void DrawImage(int graph, std::int32_t angle, double scale, std::uint8_t anchor, bool fade,
                 std::int8_t roll_flag);
};
