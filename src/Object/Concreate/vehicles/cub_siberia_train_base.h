// The freight train's car base, and what the locomotive and its cars share:
// the model copy, the blast of a destroyed train object and its kill report.
// Cars know their locomotive by object id, looked up at each use.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/cub_obj_3d.h"
#include "Object/cub_part_model.h"

// A train object's model, copied from its table.
class CubSiberiaTrainLook {
 public:
  explicit CubSiberiaTrainLook(const CubPartModel& model);
  void Build(CubObj3d_CL* object);
  void AddQuads(CubObj3d_CL* object);

 private:
  const CubPartModel& Model;
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};

class CubSiberiaTrainBase_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kSpeed = 200;
  static constexpr std::int32_t kRunningSound = 69;

  explicit CubSiberiaTrainBase_CL(const CubPartModel& model) : Look(model) {}
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }

  // The locomotive that pulls it, while coupled and while it exists.
  class CubSiberiaTrain01_CL* Locomotive() const;
  bool IsCoupled() const { return Locomotive() != nullptr; }

  std::int32_t LinkId = 0;  // the locomotive's object id; 0 once uncoupled
  std::int32_t Speed = kSpeed;
  std::uint8_t SoundCar = 0;

 protected:
  void InitCar(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
               const int* texture_table, std::uint32_t hit_points);
  // A destroyed car: its blast, uncoupling from itself back, the kill report.
  void DestroyCar(CubObjBase_CL* attacker, bool hit_flash);

  CubSiberiaTrainLook Look;
};

namespace CubSiberiaTrain {

// Running (mode 1) or stopping (mode 2) the train's sound at the object.
void RunningSound(CubObjBase_CL* object, std::uint32_t mode, std::uint32_t distance);
// Flashes, smokes, fragments, debris, the shock wave and the sound; then removal.
void Blast(CubObjBase_CL* object, bool hit_flash);
// A class-1 kill, signed by the projectile's owner where it has one.
void ReportKill(CubObjBase_CL* object, CubObjBase_CL* attacker);
// The ground's height below `pose`, less 1; the pose's own height without a ground.
std::int32_t GroundY(CubObjBase_CL* object);

}  // namespace CubSiberiaTrain
