// What the tank hulls share: a model copied from its table, the two bob
// phases of the driving hulls, the parts on the joint tree and the sound
// requests at the hull.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"
#include "Object/cub_game_object.h"

class CubTankHull_CL : public CubGameObject_CL {
 public:
  // far_view_only: beyond the draw distance only the far-view points are
  // rewritten (the hulls that share the 51-point table); the others always
  // write every point.
  CubTankHull_CL(const CubPartModel& model, bool far_view_only);

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  // The turret (path 1) or the gun (path 11); null when it is gone.
  CubObjBase_CL* PartAt(std::int32_t path) const;
  // A request at `at` with the hull's angles and id; velocity as given.
  void Sound(std::int32_t sound, std::uint32_t mode, const CubPose& at, const CubAngles& angles,
             const CubPose& velocity, std::int32_t cone_half_angle, std::uint32_t distance,
             std::uint32_t volume);
  // At the hull itself.
  void SoundHere(std::int32_t sound, std::uint32_t mode, const CubPose& velocity,
                 std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume) {
    Sound(sound, mode, Pose, Angles, velocity, cone_half_angle, distance, volume);
  }
  // The hull's own motion as a sound velocity.
  CubPose Velocity() const;

  // Phases of the suspension's rocking, in degrees; grow while driving and
  // are never wrapped (only their sines are read).
  std::int32_t BobPitchPhase = 0;
  std::int32_t BobRollPhase = 0;

  const CubPartModel& Model;

 protected:
  // Points built, then the model's faces added in table order.
  void AddModelQuads();

 private:
  bool FarViewOnly;
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};
