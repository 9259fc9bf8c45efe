// A rotor hung on a helicopter: its blades take the still or the spinning
// layout by the rotor speed of the body it hangs on, and a spinning rotor is
// drawn with a blur picture chosen anew for every blade and frame.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/cub_obj_3d.h"

struct CubRotorLook {
  const CubHelicopterModels::RotorLayout* layout;
  bool tailPlane;             // the blades turn about x: points are (y, z)
  std::uint32_t stillTop;     // up to this rotor speed the still layout
  bool alwaysBlurred;         // the transport's rotors: blur whatever the speed
  std::int32_t stillTexture;
  std::int32_t blurTexture;   // the first of three
  std::int32_t alpha;
  bool flirTakesStill;        // under night vision the second pass shows the still picture
};

class CubRotorPart_CL : public CubObj3d_CL {
 public:
  CubRotorPart_CL(const CubRotorLook& look, std::int32_t type_id) : Look(look), TypeId(type_id) {}

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return TypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override;

  // Whether the body it hangs on turns it fast; false under a body without a rotor.
  bool Spinning() const;

  const CubRotorLook& Look;
  std::int32_t TypeId;
  CubModelPoint Points[13];
  CubModelQuad Quads[4];
};
